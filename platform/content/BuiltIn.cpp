#include "platform/content/BuiltIn.h"

#include "platform/content/AssetStore.h"
#include "platform/io/File.h"

namespace vokri::engine::BuiltIn {
namespace {

/// The files below one folder.
class FolderStore final : public AssetStore {
public:
    using AssetStore::Close;
    using AssetStore::Open;

    explicit FolderStore(std::string root) : m_root(std::move(root)) {}

    Ref<Entity> LoadAnySuffix(const std::string& path, const TypeInfo& type) {
        if (!Path::IsContained(path)) return nullptr;
        const std::string folder = Path::Parent(path);
        const std::string name = Path::Name(path);
        for (const std::string& file : Folder::Files(Path::Join(m_root, folder))) {
            if (Path::Stem(file) != name) continue;
            if (const Ref<Entity> asset = TryLoad(Path::Join(folder, file), type)) return asset;
        }
        return nullptr;
    }

private:
    bool Holds(const std::string& path) const override {
        return Path::IsContained(path) && File::Exists(Path::Join(m_root, path));
    }
    StoredFile Read(const std::string& path) const override {
        const auto bytes = std::make_shared<const Bytes>(File::Read(Path::Join(m_root, path)));
        return {bytes, *bytes};
    }
    std::string ScenePath(const std::string& name) const override {
        const std::string path = "scenes/" + name + std::string(kSceneSuffix);
        return Holds(path) ? path : "";
    }
    std::vector<std::string> SceneNames() const override {
        std::vector<std::string> names;
        for (const std::string& file : Folder::Files(Path::Join(m_root, "scenes"), Folder::Depth::All))
            if (file.ends_with(kSceneSuffix)) names.push_back(file.substr(0, file.size() - kSceneSuffix.size()));
        return names;
    }

    std::string m_root;
};

/// Owned by the list of open stores.
FolderStore* g_store = nullptr;

}  // namespace

void Open(const std::string& packageFolder) {
    if (g_store) g_store->Close(false);
    const auto store = std::make_shared<FolderStore>(Path::Join(packageFolder, "resources"));
    store->Open();
    g_store = store.get();
}

Ref<Entity> Load(const std::string& path, const TypeInfo& type) {
    return g_store ? g_store->LoadAnySuffix(path, type) : nullptr;
}

}  // namespace vokri::engine::BuiltIn
