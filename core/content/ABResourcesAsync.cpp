// The loads of `ABResources` that take several frames. Any wait may see the bundle come or go, so it is looked up anew
// after each.

#include "core/content/ABResources.h"
#include "core/content/DecodeThread.h"
#include "platform/io/WebRequest.h"

namespace vokri {
using namespace engine;

namespace {

/// Shares the reply without copying it.
std::shared_ptr<const Bytes> ShareData(const WebRequest& request) {
    // The returned pointer addresses the bytes but shares ownership of the request, so the reply
    // lives as long as the decode job holds it.
    const auto owner = std::make_shared<WebRequest>(request);
    return {owner, &owner->Data()};
}

}  // namespace

// The parameters are taken by value, as the routine outlives the call that made it. The callback
// runs once a load has been tried, with null if the bundle did not come. An empty name, one that
// is not in the map and one mapped to an empty path end the routine without it.
Routine ABResources::LoadAsync(std::string name, AssetCallback action) {
    if (name.empty()) co_return Log::Error("ABResources LoadAsync Fail! The name cannot be null.");
    if (!IsExistAssetMap(name)) co_return;
    const std::string path = *FindAbPath(name);
    if (path.empty()) co_return Log::Error("ABResources LoadAsync Fail! The path that in map cannot be null.");

    const SharedSet set = SetForAsset(path);
    co_await LoadAssetBundlesAsync(set);
    const std::shared_ptr<ABAssetInfo> info = FindBundle(path);
    if (!info) {
        OnLoadAssetBundleFail(name);
        Log::Info("ABResources LoadAsync load ab failed abname = " + name);
        co_return action(nullptr);
    }
    const ABAssetInfo::AssetRequest request = info->LoadAssetAsync(GetAssetName(name));
    co_await request;
    action(request->result);
}

void ABResources::StartLoadAsync(std::string name, AssetCallback action) {
    StartRoutine(LoadAsync(std::move(name), std::move(action)));
}

void ABResources::LoadABAssetInfoAsync(std::string assetPath, bool needLoadDependencies, InfoCallback action) {
    const Closure closure = needLoadDependencies ? Closure::Missing : Closure::None;
    StartRoutine(LoadInfo(std::move(assetPath), closure, std::move(action)));
}

void ABResources::LoadAssetBundlesAsync(const std::vector<std::string>& abPaths) {
    StartRoutine(LoadAssetBundlesAsync(SetOf(abPaths)));
}

// Loads one bundle at a time: the next path is asked for when the wait for the one before is over.
Routine ABResources::LoadAssetBundlesAsync(SharedSet setAbsPath) {
    for (const std::string& path : *setAbsPath) co_await StartLoadAssetBundleAsyncTask(path, setAbsPath);
}

// Takes the whole list out of the map before releasing it, so that a later request for the path
// finds no list and starts a new load.
void ABResources::FinishLoadAssetBundleAsyncTask(const std::string& strAssetBundlePath) {
    if (const auto waiting = m_dictLoadAssetBundleRequests.extract(strAssetBundlePath))
        for (const auto& request : waiting.mapped()) request->isDone = true;
}

// Runs the callback in every case, also after an empty path or a failed load. A bundle that is
// already there is passed on without a wait.
Routine ABResources::LoadInfo(std::string assetPath, Closure closure, InfoCallback action) {
    const std::string path = GetAbPath(assetPath);
    if (path.empty()) {
        Log::Error("ABResources LoadABAssetInfo Fail! The abPath that in map is null.");
    } else if (!IsExistAssetBundle(path)) {
        const SharedSet set = NewSet(path, closure);
        co_await LoadAssetBundlesAsync(set);
    }
    action(FindBundle(path));
}

// Joins requests for one bundle into one load. If three routines ask for a path before it is
// loaded, the first makes the list one long and starts the load; the others make it two and three
// long and just wait.
Routine ABResources::StartLoadAssetBundleAsyncTask(std::string path, SharedSet set) {
    if (IsExistAssetBundle(path)) co_return;
    const auto request = std::make_shared<LoadAssetBundleRequest>();
    auto& waiting = m_dictLoadAssetBundleRequests[path];
    // Has to come before the load starts, as the load releases just the requests that are in the
    // list when it ends.
    waiting.push_back(request);
    // The load is a routine of its own, so that the others are released even if its first requester is stopped.
    if (waiting.size() == 1) StartRoutine(LoadAssetBundleAsync(path, set));
    co_await request;
}

Routine ABResources::LoadAssetBundleAsync(std::string path, SharedSet set) {
    std::optional<Bytes> bytes;
    co_await ReadBundleBytes(path, &bytes);

    std::shared_ptr<Bundle> bundle;
    if (bytes && !IsExistAssetBundle(path)) {
        const ABAssetInfo::BundleRequest request = Bundle::FromBytesAsync(std::move(*bytes));
        co_await request;
        bundle = request->result;
    }

    // Checked again, since the bundle may have been registered while this one was being made. The
    // registered one stays and this one is unloaded.
    if (IsExistAssetBundle(path)) {
        if (bundle) bundle->Unload(false);
    } else if (bundle && bundle->IsLoaded()) {
        m_dicAbAsset.Add(path, std::make_shared<ABAssetInfo>(path, bundle, set));
    } else {
        Log::Error("ABResources LoadAssetBundlesAsync Fail! LoadFromFile dependent assetBundle fail. path: " + path);
    }
    // Must be reached on failure too. Otherwise the waiting routines would hang, and later
    // requests would join a list whose load is over. Being released says nothing of success, so
    // callers look the bundle up.
    FinishLoadAssetBundleAsyncTask(path);
}

Routine ABResources::ReadBundleBytes(std::string path, std::optional<Bytes>* bytes) {
    const std::optional<Location> location = Locate(path);
    if (!location) co_return;

    std::optional<AsyncDecodeRequest> decoding;
    if (location->isDownloaded) {
        decoding.emplace(location->fullPath);
    } else {
        const WebRequest request = WebRequest::ReadPackaged(location->fullPath);
        co_await request;
        if (!request.Succeeded()) co_return;
        decoding.emplace(ShareData(request));
    }
    // After a failed decode, `TakeBuffer` gives a packaged bundle's bytes as they were read, but
    // nothing for a downloaded file, which the worker reads itself.
    co_await *decoding;
    *bytes = decoding->TakeBuffer();
}

}  // namespace vokri
