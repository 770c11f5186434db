#include "platform/content/Bundle.h"

#include <algorithm>

#include "platform/base/Job.h"
#include "platform/io/File.h"

namespace vokri::engine {
namespace {

Routine LoadBundle(Bytes bytes, std::shared_ptr<Bundle>* result) {
    Job<std::optional<Archive>> check([bytes = std::move(bytes)]() mutable { return Archive::Read(std::move(bytes)); });
    co_await check;
    std::optional<Archive> archive = check.Take();
    if (!archive) throw ContentError("A bundle is damaged");
    *result = Bundle::FromArchive(std::move(*archive));
}

Routine LoadOneAsset(std::shared_ptr<Bundle> bundle, std::string name, const TypeInfo* type, Ref<Entity>* result) {
    *result = bundle->LoadAsset(name, *type);
    co_return;
}

}  // namespace

Bundle::Bundle(Archive archive) : m_archive(std::make_shared<const Archive>(std::move(archive))) {
    for (const std::string& path : m_archive->Names()) m_pathsByFileName.emplace(Path::Name(path), path);
}

std::shared_ptr<Bundle> Bundle::FromBytes(Bytes bytes) {
    std::optional<Archive> archive = Archive::Read(std::move(bytes));
    return archive ? FromArchive(std::move(*archive)) : nullptr;
}

std::shared_ptr<Loading<std::shared_ptr<Bundle>>> Bundle::FromBytesAsync(Bytes bytes) {
    const auto loading = std::make_shared<Loading<std::shared_ptr<Bundle>>>();
    Operation::Start(loading, LoadBundle(std::move(bytes), &loading->result));
    return loading;
}

std::shared_ptr<Bundle> Bundle::FromArchive(Archive archive) {
    const std::shared_ptr<Bundle> bundle(new Bundle(std::move(archive)));
    bundle->Open();
    return bundle;
}

void Bundle::UnloadAll(bool destroyAssets) {
    for (const std::shared_ptr<AssetStore>& store : std::vector(OpenStores()))
        if (auto* bundle = dynamic_cast<Bundle*>(store.get())) bundle->Unload(destroyAssets);
}

std::vector<std::string> Bundle::AssetPaths() const {
    std::vector<std::string> paths = m_archive->Names();
    std::erase_if(paths, [](const std::string& path) { return path.ends_with(kSettingsSuffix); });
    return paths;
}

Ref<Entity> Bundle::LoadAsset(const std::string& name, const TypeInfo& type) {
    return TryLoad(PathOf(name), type);
}

std::shared_ptr<Loading<Ref<Entity>>> Bundle::LoadAssetAsync(const std::string& name, const TypeInfo& type) {
    const auto loading = std::make_shared<Loading<Ref<Entity>>>();
    const auto self = std::static_pointer_cast<Bundle>(shared_from_this());
    Operation::Start(loading, LoadOneAsset(self, name, &type, &loading->result));
    return loading;
}

void Bundle::Unload(bool destroyAssets) {
    m_unloaded = true;
    m_archive = std::make_shared<const Archive>();
    m_pathsByFileName.clear();
    Close(destroyAssets);
}

StoredFile Bundle::Read(const std::string& path) const {
    const std::optional<ByteView> file = m_archive->Find(path);
    if (!file) throw ContentError(path + ": not in a loaded bundle");
    return {m_archive, *file};
}

std::string Bundle::ScenePath(const std::string& name) const {
    return PathOf(name + std::string(kSceneSuffix));
}

std::vector<std::string> Bundle::SceneNames() const {
    std::vector<std::string> names;
    for (const std::string& path : m_archive->Names())
        if (path.ends_with(kSceneSuffix)) names.push_back(Path::Stem(path));
    std::ranges::sort(names);
    return names;
}

std::string Bundle::PathOf(const std::string& name) const {
    if (Holds(name)) return name;
    const auto found = m_pathsByFileName.find(name);
    return found == m_pathsByFileName.end() ? "" : found->second;
}

}  // namespace vokri::engine
