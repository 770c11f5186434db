#pragma once

#include <map>
#include <set>

#include "platform/content/AssetReaders.h"
#include "platform/scene/World.h"

namespace vokri::engine {

/// The path that `reference` names inside the file `from`: relative to it when it starts with "./" or "../", else as
/// it stands.
std::string ResolveAssetPath(std::string_view from, std::string_view reference);

/// The bytes of a stored file, which `owner` keeps alive for as long as this is kept, whatever happens to the store.
struct StoredFile {
    std::shared_ptr<const void> owner;
    ByteView bytes;
};

/// Content files under their paths, and the assets made from them: what bundles and built-in resources have in common.
///
/// A file gives the same asset for as long as that lives; the store itself keeps none alive. What a file refers to is
/// looked for in its own store and then in all that are open, the latest first. Main thread only.
class AssetStore : public std::enable_shared_from_this<AssetStore> {
public:
    virtual ~AssetStore() = default;

    /// The builder of the scene with this name in any open store, or an empty one.
    static SceneBuilder FindScene(const std::string& name);
    /// The names that `FindScene` knows: those of the latest store first, each once.
    static std::vector<std::string> AllSceneNames();

    /// Empty when there is no such file or it gives no such type. A faulty file throws `ContentError`.
    Ref<Entity> Load(const std::string& path, const TypeInfo& wanted);
    /// Logs the fault instead, once however often the faulty file is asked for.
    Ref<Entity> TryLoad(const std::string& path, const TypeInfo& wanted);
    SceneBuilder SceneAt(const std::string& path);

protected:
    static const std::vector<std::shared_ptr<AssetStore>>& OpenStores();

    void Open();
    /// Without `destroyAssets`, what was loaded lives on.
    void Close(bool destroyAssets);

    virtual bool Holds(const std::string& path) const = 0;
    /// Throws for a path that it does not hold.
    virtual StoredFile Read(const std::string& path) const = 0;
    /// Empty when it holds no scene of that name.
    virtual std::string ScenePath(const std::string& name) const = 0;
    /// The names that `ScenePath` finds, sorted.
    virtual std::vector<std::string> SceneNames() const = 0;

private:
    using Key = std::pair<std::string, const TypeInfo*>;

    Ref<Entity> LoadAs(const std::string& path, const AssetReaders::Entry& reader);
    AssetResolver ResolverFor(std::string from);

    std::map<Key, EntityId> m_loaded;
    std::set<std::string, std::less<>> m_reported;  ///< The faults that `TryLoad` has logged.
};

}  // namespace vokri::engine
