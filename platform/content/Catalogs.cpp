#include "platform/content/Catalogs.h"

#include <fmt/core.h>

#include "platform/base/Job.h"
#include "platform/base/Settings.h"
#include "platform/content/Bundle.h"
#include "platform/device/Application.h"
#include "platform/io/Digest.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"
#include "platform/io/WebRequest.h"

namespace vokri::engine {
namespace {

/// A catalog, far larger than any that the packing tool writes, is still held in memory whole.
constexpr size_t kMaxCatalogSize = 4 << 20;
/// So is a bundle, which is held to the size that its catalog gives, and a catalog comes from a server too.
constexpr int64_t kMaxBundleSize = 256 << 20;

/// Where a catalog or a bundle comes from: a server, or the app's own package.
struct Source {
    std::string url;
    bool isPackaged = false;

    WebRequest Fetch(size_t maxSize) const {
        return isPackaged ? WebRequest::ReadPackaged(url, maxSize) : WebRequest::Get(url, maxSize);
    }
    WebRequest FetchToFile(const std::string& file, size_t maxSize) const {
        return isPackaged ? WebRequest::CopyPackaged(url, file, maxSize) : WebRequest::GetToFile(url, file, maxSize);
    }
};

struct RemoteBundle {
    Source source;
    std::string digest;
    int64_t size;

    std::string FileName() const { return digest + std::string(Catalogs::kBundleSuffix); }

    /// The file's bytes, read once, if it is this bundle. It blocks, so it is for workers. A larger file cannot be it,
    /// and must not fill the memory; nor may a link or a pipe in its place hold the worker.
    std::optional<Bytes> ReadIfMatching(const std::string& path) const {
        std::optional<Bytes> bytes = File::TryReadRegular(path, size);
        if (!bytes || ToHex(Sha256(*bytes)) != digest) return std::nullopt;
        return bytes;
    }
};

/// For an asset, its own bundle comes last.
using BundleList = std::vector<std::shared_ptr<const RemoteBundle>>;

struct State {
    TextMap<BundleList> keys;
    TextMap<std::shared_ptr<Bundle>> loadedByDigest;
    TextMap<std::weak_ptr<void>> turnByDigest;  ///< Alive while an operation is loading that bundle.
    bool hasStartCatalog = false;
};

State& GetState() {
    static State* const state = new State;
    return *state;
}

std::shared_ptr<const RemoteBundle> ParseBundle(const Json& json, const Source& catalog) {
    // The digest becomes a file name, so nothing but its digits may get through.
    const std::optional<Bytes> digest = FromHex(json.At("sha256").AsString());
    const int64_t size = json.At("size").AsInteger();
    if (!digest || digest->size() != 32 || size <= 0 || size > kMaxBundleSize)
        throw FormatError("a bundle has a bad digest or size");
    RemoteBundle bundle{{"", catalog.isPackaged}, ToHex(*digest), size};
    const std::string& url = catalog.url;
    bundle.source.url = Path::Join(Path::Parent(url.substr(0, url.find('?'))), bundle.FileName());
    return std::make_shared<const RemoteBundle>(std::move(bundle));
}

TextMap<BundleList> ParseCatalog(std::string_view text, const Source& source) try {
    const Json catalog = Json::Parse(text);
    TextMap<BundleList> keys;
    TextMap<std::shared_ptr<const RemoteBundle>> bundles;
    for (const auto& [name, json] : catalog.At("bundles").AsObject()) bundles[name] = ParseBundle(json, source);
    for (const auto& [key, names] : catalog.At("keys").AsObject()) {
        for (const Json& name : names.AsArray())
            if (!keys[key].emplace_back(bundles[name.AsString()])) throw FormatError("no bundle " + name.Dump());
    }
    return keys;
} catch (const FormatError& error) {
    throw ContentError(fmt::format("The catalog {} is damaged: {}", source.url, error.what()));
}

/// The stretch of an operation's progress that one download accounts for.
struct Share {
    Operation* operation;
    float from, to;

    void Report(float fraction) const { operation->Advance(from + (to - from) * fraction); }
};

/// `advice`, when there is any, follows the reason of a failure and says what to check.
Routine Finish(WebRequest request, std::string url, Share share, std::string advice = {}) {
    while (!request.IsDone()) {
        share.Report(request.Progress());
        co_await NextFrame();
    }
    if (!request.Succeeded()) throw ContentError(fmt::format("Cannot fetch {}: {}{}", url, request.Error(), advice));
}

Routine AddCatalog(std::string url, Share share) {
    const Source source{std::move(url)};
    const WebRequest request = source.Fetch(kMaxCatalogSize);
    co_await Finish(request, source.url, share);
    for (auto& [key, bundles] : ParseCatalog(request.Text(), source)) GetState().keys[key] = std::move(bundles);
}

Routine AddStartCatalog(std::string location, Operation* operation) {
    // The settings may name one that ships with the app, by its place in the package.
    const Source source{location, !Contains(location, "://")};
    const WebRequest request = source.Fetch(kMaxCatalogSize);
    const Share none{operation, 0, 0};
    const std::string advice =
        fmt::format(". That {} is {}: check it{}", source.isPackaged ? "path" : "URL", Settings::Origin("catalog_url"),
                    source.isPackaged ? ", and that the package has it" : ", and that its server runs");
    co_await Finish(request, source.url, none, advice);
    // It ranks below the catalogs that are already there.
    GetState().keys.merge(ParseCatalog(request.Text(), source));
    GetState().hasStartCatalog = true;
}

/// Gives the bundle's bytes from the cache, or else from its source and puts them there. The bytes are held once, never
/// copied: a download goes to a file beside the cached one, which is read whole and takes that name once it matches.
Routine Fetch(std::shared_ptr<const RemoteBundle> bundle, Share share, Bytes* bytes) {
    const std::string path = Path::Join(Application::Get().cacheFolder, "catalog/" + bundle->FileName());
    Job<Bytes> cached([bundle, path] {
        Folder::CreateFor(path);
        return bundle->ReadIfMatching(path).value_or(Bytes());
    });
    co_await cached;
    *bytes = cached.Take();
    if (!bytes->empty()) co_return;

    // Fetching a bundle is one operation's turn, so no other writes this file meanwhile.
    const std::string download = path + ".download";
    const WebRequest request = bundle->source.FetchToFile(download, static_cast<size_t>(bundle->size));
    co_await Finish(request, bundle->source.url, share);
    Job<Bytes> stored([bundle, download, path] {
        std::optional<Bytes> file = bundle->ReadIfMatching(download);
        if (!file) {
            File::TryRemove(download);
            throw ContentError(bundle->source.url + " does not have the catalog's digest");
        }
        File::Move(download, path);
        return std::move(*file);
    });
    co_await stored;
    *bytes = stored.Take();
}

std::shared_ptr<Bundle> Loaded(const RemoteBundle& remote) {
    const std::shared_ptr<Bundle>& bundle = GetState().loadedByDigest[remote.digest];
    return bundle && bundle->IsLoaded() ? bundle : nullptr;
}

/// Without `load`, only brings the bundle into the cache.
Routine FetchAndLoad(std::shared_ptr<const RemoteBundle> remote, Share share, bool load) {
    // One operation at a time: a second copy of the bundle, however short-lived, could serve another's references.
    std::weak_ptr<void>& turn = GetState().turnByDigest[remote->digest];
    while (!turn.expired()) co_await NextFrame();
    if (load && Loaded(*remote)) co_return;
    const auto ownTurn = std::make_shared<bool>();
    turn = ownTurn;

    Bytes bytes;
    co_await Fetch(remote, share, &bytes);
    if (!load) co_return;
    const auto loading = Bundle::FromBytesAsync(std::move(bytes));
    co_await loading;
    if (!loading->result) throw ContentError(remote->source.url + " is no bundle");
    GetState().loadedByDigest[remote->digest] = loading->result;
}

/// Fetches the bundles of a key. With `owner` it also loads them, and gives the one that holds the asset.
Routine Provide(std::string key, Operation* operation, std::shared_ptr<Bundle>* owner) {
    const State& state = GetState();
    const std::string startCatalog = Settings::Get("catalog_url");
    if (!state.keys.contains(key) && !state.hasStartCatalog && !startCatalog.empty())
        co_await AddStartCatalog(startCatalog, operation);
    if (!state.keys.contains(key)) throw ContentError(fmt::format("No catalog has the key \"{}\"", key));

    const BundleList bundles = state.keys.at(key);
    float total = 0;
    for (const auto& bundle : bundles) total += float(bundle->size);
    Share share{operation, 0, 0};
    for (const auto& bundle : bundles) {
        share.from = share.to;
        share.to += float(bundle->size) / total;
        co_await FetchAndLoad(bundle, share, owner != nullptr);
        share.Report(1);
    }
    if (!owner) co_return;
    *owner = Loaded(*bundles.back());
    if (!*owner) throw ContentError(fmt::format("The bundle of \"{}\" was unloaded meanwhile", key));
}

Routine ReadAsset(std::string key, const TypeInfo* type, Operation* operation, Ref<Entity>* asset) {
    std::shared_ptr<Bundle> bundle;
    co_await Provide(key, operation, &bundle);
    *asset = bundle->Load(key, *type);
    if (!*asset) throw ContentError(fmt::format("The key \"{}\" gives no {}", key, type->SimpleName()));
}

Routine MakeInstance(std::string key, Loading<Ref<SceneObject>>* loading) {
    Ref<Entity> original;
    co_await ReadAsset(key, &TypeOf<SceneObject>(), loading, &original);
    loading->result = Instantiate(original.As<SceneObject>());
}

Routine OpenScene(std::string key, Loading<SceneInstance>* loading) {
    std::shared_ptr<Bundle> bundle;
    co_await Provide(key, loading, &bundle);
    const auto loaded = std::make_shared<std::optional<bool>>();
    const std::string name = Path::Stem(key);
    World::Get().LoadScene(name, SceneMode::Single, bundle->SceneAt(key), [loaded](bool ok) { *loaded = ok; });
    while (!*loaded) co_await NextFrame();
    if (!**loaded) throw ContentError(fmt::format("The key \"{}\" gives no scene", key));
    loading->result.name = name;
}

Routine CloseScene(std::string name) {
    if (name.empty() || !World::Get().UnloadScene(name))
        throw ContentError(fmt::format("The scene \"{}\" is not loaded", name));
    co_return;
}

/// Starts the work that `makeWork` gives for a new operation, which outlives that work.
template <class Kind, class MakeWork>
std::shared_ptr<Kind> Begin(MakeWork makeWork) {
    const auto operation = std::make_shared<Kind>();
    Operation::Start(operation, makeWork(operation.get()));
    return operation;
}

}  // namespace

std::shared_ptr<Operation> Catalogs::Load(std::string url) {
    return Begin<Operation>([&](auto* operation) { return AddCatalog(url, {operation, 0, 1}); });
}

std::shared_ptr<Operation> Catalogs::DownloadDependencies(std::string key) {
    return Begin<Operation>([&](auto* operation) { return Provide(key, operation, nullptr); });
}

std::shared_ptr<Loading<Ref<Entity>>> Catalogs::LoadAsset(std::string key, const TypeInfo& type) {
    return Begin<Loading<Ref<Entity>>>([&](auto* loading) { return ReadAsset(key, &type, loading, &loading->result); });
}

std::shared_ptr<Loading<Ref<SceneObject>>> Catalogs::InstantiateTemplate(std::string key) {
    return Begin<Loading<Ref<SceneObject>>>([&](auto* loading) { return MakeInstance(key, loading); });
}

std::shared_ptr<Loading<SceneInstance>> Catalogs::LoadScene(std::string key) {
    return Begin<Loading<SceneInstance>>([&](auto* loading) { return OpenScene(key, loading); });
}

std::shared_ptr<Operation> Catalogs::UnloadScene(SceneInstance scene) {
    return Begin<Operation>([&](auto*) { return CloseScene(scene.name); });
}

std::shared_ptr<Loading<Ref<Entity>>> AssetReference::Load(const TypeInfo& type) {
    return m_loading = Catalogs::LoadAsset(RequireKey(), type);
}

std::shared_ptr<Loading<Ref<SceneObject>>> AssetReference::InstantiateTemplate() const {
    return Catalogs::InstantiateTemplate(RequireKey());
}

const std::string& AssetReference::RequireKey() const {
    if (m_key.empty()) throw ContentError("An asset reference has no key");
    return m_key;
}

void Codec<AssetReference>::Read(AssetReference& value, const Json& json, ContentReader&) {
    value = json.IsNull() ? "" : json.AsString();
}

}  // namespace vokri::engine
