#pragma once

#include "platform/base/Bytes.h"
#include "platform/base/OrderedMap.h"
#include "platform/content/Catalogs.h"
#include "platform/scene/Component.h"

namespace vokri::engine {
class CodeModule;
}

namespace vokri::HotUpdateUtils {

/// Brings the game logic in. Placed in scene content, it loads the code modules of `hotfix` in order, from its first
/// frame on, and then instantiates `gameMain`.
///
/// A module that cannot be fetched is passed over. One that is refused or cannot be loaded is logged and ends the
/// sequence. Modules stay for the life of the process, so a new version takes effect only at the app's next start.
class LoadDll final : public engine::Component {
public:
    static void Describe(engine::Type<LoadDll>& type);

    /// The metadata files among the built-in resources, under "AOTDll/".
    static const std::vector<std::string>& AOTMetaAssemblyNames();
    /// Once per process. A missing file is logged and passed over.
    static void LoadMetadataForAOTAssemblies();

    /// Unscrambles and loads one module; a name that is already loaded is logged and ignored.
    /// Throws `ContentError` without the keys in the settings, and before any of the code runs for a bad signature, a
    /// module signed under another name and one older than this device has run (see `engine::CodeModule::Load`).
    /// `file`, where the bytes came from, is for the messages.
    static void LoadAssembly(const std::string& dllName, ByteView dllBytes, std::string_view file = {});

    /// From the modules in the order they were loaded, else from the program itself; null when none has it.
    static const engine::TypeInfo* GetType(std::string_view typeName);
    using Component::GetType;

    /// Set by the game logic, and called by `OnLoadCompleted`.
    static Delegate<void()>& OnGameStartCompleted();
    void OnLoadCompleted() { OnGameStartCompleted()(); }

    /// Text assets named after their modules, each after those it uses.
    std::vector<engine::AssetReference> hotfix;
    engine::AssetReference gameMain;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    static Routine Init(Ref<LoadDll> self);
    static Bytes EncryptScriptKey();

    static inline bool _bAlreadyLoadAOT = false;
    static inline OrderedMap<std::string, const engine::CodeModule*> _assemblies;
};

}  // namespace vokri::HotUpdateUtils
