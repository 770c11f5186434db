#include "platform/content/AssetStore.h"

#include <algorithm>
#include <filesystem>

#include "platform/io/File.h"

namespace vokri::engine {
namespace {

constexpr size_t kMaxReferenceDepth = 64;

std::vector<std::shared_ptr<AssetStore>>& Stores() {
    static auto* const stores = new std::vector<std::shared_ptr<AssetStore>>;
    return *stores;
}

/// Marks a file as being read, and refuses one that already is.
class ReadingScope {
public:
    ReadingScope(const std::string& path, const TypeInfo* type) {
        const auto first = std::ranges::find(s_chain, Link(path, type));
        if (first != s_chain.end()) {
            std::string ring;
            for (auto link = first; link != s_chain.end(); ++link) ring += link->first + " -> ";
            throw ContentError("files refer to each other in a cycle: " + ring + path);
        }
        if (s_chain.size() == kMaxReferenceDepth) throw ContentError(path + ": references are nested too deeply");
        s_chain.emplace_back(path, type);
    }
    ReadingScope(const ReadingScope&) = delete;
    ~ReadingScope() { s_chain.pop_back(); }

private:
    using Link = std::pair<std::string, const TypeInfo*>;
    static inline std::vector<Link> s_chain;
};

}  // namespace

std::string ResolveAssetPath(std::string_view from, std::string_view reference) {
    if (!reference.starts_with("./") && !reference.starts_with("../")) return std::string(reference);
    return std::filesystem::path(Path::Join(Path::Parent(from), reference)).lexically_normal().string();
}

SceneBuilder AssetStore::FindScene(const std::string& name) {
    for (auto store = Stores().rbegin(); store != Stores().rend(); ++store)
        if (const std::string path = (*store)->ScenePath(name); !path.empty()) return (*store)->SceneAt(path);
    return nullptr;
}

std::vector<std::string> AssetStore::AllSceneNames() {
    std::vector<std::string> names;
    for (auto store = Stores().rbegin(); store != Stores().rend(); ++store)
        for (std::string& name : (*store)->SceneNames())
            if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    return names;
}

Ref<Entity> AssetStore::Load(const std::string& path, const TypeInfo& wanted) {
    if (!Holds(path)) return nullptr;
    std::vector<AssetReaders::Entry> readers = AssetReaders::For(path);
    std::ranges::stable_partition(readers, [&](const auto& reader) { return reader.type == &wanted; });
    for (const AssetReaders::Entry& reader : readers)
        if (const Ref<Entity> asset = LoadAs(path, reader); asset && wanted.Matches(*asset)) return asset;
    return nullptr;
}

Ref<Entity> AssetStore::TryLoad(const std::string& path, const TypeInfo& wanted) {
    try {
        return Load(path, wanted);
    } catch (const ContentError& error) {
        if (m_reported.emplace(error.what()).second) Log::Error(error.what());
        return nullptr;
    }
}

SceneBuilder AssetStore::SceneAt(const std::string& path) {
    return [self = shared_from_this(), path] {
        return ReadScene(AsText(self->Read(path).bytes), path, self->ResolverFor(path));
    };
}

const std::vector<std::shared_ptr<AssetStore>>& AssetStore::OpenStores() {
    return Stores();
}

void AssetStore::Open() {
    Stores().push_back(shared_from_this());
}

void AssetStore::Close(bool destroyAssets) {
    const std::shared_ptr<AssetStore> self = shared_from_this();
    std::erase(Stores(), self);
    for (const auto& [key, id] : std::exchange(m_loaded, {}))
        if (destroyAssets) DestroyImmediate(Ref<Entity>::FromId(id));
}

Ref<Entity> AssetStore::LoadAs(const std::string& path, const AssetReaders::Entry& reader) {
    const Key key(path, reader.type);
    Ref<Entity> loaded = Ref<Entity>::FromId(m_loaded[key]);
    if (loaded) return loaded;

    const ReadingScope reading(path, reader.type);
    try {
        const std::string settingsPath = path + std::string(kSettingsSuffix);
        const StoredFile file = Read(path);
        const StoredFile settings = Holds(settingsPath) ? Read(settingsPath) : StoredFile();
        loaded = reader.read({path, file.bytes, settings.bytes, ResolverFor(path)});
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        throw ContentError(path + ": " + error.what());
    }
    if (const Ref<Asset> asset = loaded.As<Asset>(); asset && asset->Name().empty()) asset->SetName(Path::Stem(path));
    m_loaded[key] = loaded.Id();
    return loaded;
}

AssetResolver AssetStore::ResolverFor(std::string from) {
    return [self = shared_from_this(), from = std::move(from)](const std::string& reference, const TypeInfo& wanted) {
        const std::string path = ResolveAssetPath(from, reference);
        std::shared_ptr<AssetStore> owner = self;
        for (size_t i = Stores().size(); i > 0 && !owner->Holds(path); --i) owner = Stores()[i - 1];
        return owner->Load(path, wanted);
    };
}

}  // namespace vokri::engine
