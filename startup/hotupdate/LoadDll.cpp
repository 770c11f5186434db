#include "startup/hotupdate/LoadDll.h"

#include <fmt/core.h>

#include "platform/base/Log.h"
#include "platform/content/BuiltIn.h"
#include "platform/content/CodeModule.h"
#include "platform/content/Keys.h"
#include "platform/content/TextAsset.h"
#include "platform/io/Digest.h"

namespace vokri::HotUpdateUtils {
using namespace engine;

void LoadDll::Describe(Type<LoadDll>& type) {
    type.Base<Component>()
        .Field("hotfix", &LoadDll::hotfix)
        .Field("gameMain", &LoadDll::gameMain)
        .Method("OnLoadCompleted", &LoadDll::OnLoadCompleted);
}

const std::vector<std::string>& LoadDll::AOTMetaAssemblyNames() {
    static const std::vector<std::string> kNames = {
        "Runtime.Core.dll", "Runtime.System.dll", "Runtime.Extensions.dll", "Serializer.dll", "ConfigTables.dll",
        "Tasks.dll",        "Tasks.Catalogs.dll", "Catalogs.dll",           "Json.dll",       "ScrollViews.dll"};
    return kNames;
}

void LoadDll::LoadMetadataForAOTAssemblies() {
    if (_bAlreadyLoadAOT) return;
    for (const std::string& name : AOTMetaAssemblyNames()) {
        const Ref<TextAsset> metadata = BuiltIn::Load<TextAsset>("AOTDll/" + name);
        if (!metadata) {
            Log::Error("Load Resources/AOTDll/" + name + " Failed!");
            continue;
        }
        const int result = CodeModule::SupplementMetadata(metadata->Data(), CodeModule::MetadataMode::Superset);
        Log::Info(fmt::format("Supplemented the metadata of {}. mode: superset, result: {}", name, result));
    }
    _bAlreadyLoadAOT = true;
}

void LoadDll::LoadAssembly(const std::string& dllName, ByteView dllBytes, std::string_view file) {
    if (_assemblies.Contains(dllName)) return Log::Error("[Hotfix]已经加载过" + dllName + "了，需要重启app才生效更新");
    Log::Info("[MD5]" + dllName + ":" + ToHex(Md5(dllBytes), HexCase::Upper));

    Bytes container(dllBytes.begin(), dllBytes.end());
    Scramble(container, EncryptScriptKey(), kCodeScrambleGap);
    const CodeModule& module = CodeModule::Load(dllName, container, file);
    _assemblies.Add(dllName, &module);
    Log::Info("[Hotfix]成功加载" + module.Name());
}

const TypeInfo* LoadDll::GetType(std::string_view typeName) {
    for (const auto& [name, module] : _assemblies)
        if (const TypeInfo* type = module->FindType(typeName)) return type;
    return TypeRegistry::Find(typeName);
}

Delegate<void()>& LoadDll::OnGameStartCompleted() {
    static auto* const callback = new Delegate<void()>;
    return *callback;
}

void LoadDll::OnFirstFrame() {
    // Detached, so that deactivating the object does not leave the game half loaded.
    StartDetachedRoutine(Init(this));
}

void LoadDll::OnDestroy() {
    for (AssetReference& reference : hotfix) reference.Release();
}

Routine LoadDll::Init(Ref<LoadDll> self) {
    LoadMetadataForAOTAssemblies();
    for (size_t i = 0; i < self->hotfix.size(); ++i) {
        const auto loading = self->hotfix[i].Load(TypeOf<TextAsset>());
        co_await loading;
        if (!self) co_return;
        if (const Ref<TextAsset> text = loading->result.As<TextAsset>())
            LoadAssembly(text->Name(), text->Data(), self->hotfix[i].Key());
    }
    Log::Info("[BrakkA] 加载GameMain");
    self->gameMain.InstantiateTemplate();
}

Bytes LoadDll::EncryptScriptKey() {
    return kCodeKey.Read();
}

}  // namespace vokri::HotUpdateUtils
