/*
 * Finds the bundle of an asset, loads it with what it depends on, and takes the asset out of it.
 * `LoadModule` has to come first: it fills `m_dicAssetMap`, which leads from asset to bundle, and
 * `m_dicManifest`, which leads from bundle to dependencies. A load turns these into an ordered set
 * of bundle paths, and `LoadAssetBundles` reads those not yet in `m_dicAbAsset` and enters them
 * there. Each entry keeps the set it was loaded with, which a later `Load` walks again.
 */
#include "core/content/ABResources.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "platform/base/Text.h"
#include "platform/content/AssetReaders.h"
#include "platform/io/File.h"

namespace vokri {
using namespace engine;

namespace {

// Gives "maingame/maingame.pkg" for "maingame". The result is also the key into `m_dicManifest`,
// so the module must already be in lower case.
std::string ManifestPathOf(const std::string& module) {
    return module + "/" + module + ".pkg";
}

bool Has(const BundleSet& set, const std::string& path) {
    return std::ranges::find(set, path) != set.end();
}

TextMap<std::string> ParseAssetMap(const std::vector<std::string>& lines, const std::string& file) {
    TextMap<std::string> map;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = Split(line, '\t');
        // A line with fewer than two fields is skipped and a third field is ignored. A repeated
        // asset path throws even when both lines name the same bundle.
        if (fields.size() >= 2 && !map.emplace(fields[0], fields[1]).second)
            throw ContentError(fmt::format("{}: the asset path {} is listed twice", file, fields[0]));
    }
    return map;
}

/// What would have been right for a scene that no map has. `AssetUtilU5::LoadScene` adds the suffix itself, so a
/// doubled one is the likeliest slip; else the scenes of its module's map, or the modules that have one.
std::string SceneHint(std::string_view name, const TextMap<TextMap<std::string>>& maps) {
    const std::string twice = std::string(kSceneSuffix) + std::string(kSceneSuffix);
    if (name.ends_with(twice))
        return fmt::format("a scene is named without its suffix, as \"{}\"",
                           name.substr(0, name.size() - twice.size()));

    std::vector<std::string> names;
    const std::string module = ABResources::GetModuleName(name);
    const auto map = maps.find(module);
    if (map == maps.end()) {
        for (const auto& [loaded, assets] : maps) names.push_back(loaded);
        // Sorting first gives `NearestFirst` the same input whatever order the map yields.
        std::ranges::sort(names);
        return names.empty() ? "no module is loaded"
                             : "the loaded modules are " + QuotedList(NearestFirst(module, std::move(names)));
    }
    for (const auto& [asset, bundle] : map->second)
        if (asset.ends_with(kSceneSuffix)) names.push_back(asset);
    std::ranges::sort(names);
    return names.empty() ? "it lists no scene" : "its scenes are " + QuotedList(NearestFirst(name, std::move(names)));
}

}  // namespace

void ABResources::Describe(Type<ABResources>& type) {
    type.Base<DudoDod::GKBehaviour>().Field("UseAsyncDecodeAssetBundle", &ABResources::UseAsyncDecodeAssetBundle);
}

std::string ABResources::GetModuleName(std::string_view strResName) {
    const size_t slash = strResName.find('/');
    return slash == std::string_view::npos ? "" : ToLower(strResName.substr(0, slash));
}

std::string ABResources::GetAssetName(std::string_view sName) {
    // Without a "/", `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is returned.
    // A name that ends in "/" gives an empty text, which `ABAssetInfo::CheckRequest` refuses.
    return std::string(sName.substr(sName.rfind('/') + 1));
}

bool ABResources::LoadModule(std::string_view strModule) {
    const std::string module = ToLower(strModule);
    // Without a map the manifest is not tried. If only the manifest fails, the map stays, so
    // `IsExistModule` is true although this returned false.
    return LoadAssetMap(module, module + "/abmap.txt") && LoadAssetBundleManifest(ManifestPathOf(module));
}

bool ABResources::LoadAssetMap(std::string_view strModule, const std::string& path) {
    const std::optional<Location> location = Locate(path);
    const std::string& file = location ? location->fullPath : path;
    std::vector<std::string> lines;
    // A downloaded file that cannot be read counts as empty and fails below; the packaged one is
    // not tried in its place.
    if (location)
        lines =
            SplitLines(location->isDownloaded ? File::TryReadRegularText(file, ABAssetInfo::kMaxFileSize).value_or("")
                                              : IOHelper::ReadTxtInStream(file));
    std::erase_if(lines, [](const std::string& line) { return Utf16Length(line) < 2; });
    if (lines.empty()) {
        Log::Warning("ABResources LoadAssetMap Fail! The path has no file. path: " + file);
        return false;
    }

    const std::string module = ToLower(strModule);
    // An old map survives the failure above and goes only once the new file has lines. It must go
    // before `emplace`, which would not replace it.
    m_dicAssetMap.erase(module);
    m_dicAssetMap.emplace(module, ParseAssetMap(lines, file));
    return true;
}

bool ABResources::LoadAssetBundleManifest(const std::string& path) {
    const auto fail = [](const std::string& reason) {
        Log::Error("ABResources LoadAssetBundleManifest Fail! " + reason);
        return false;
    };
    if (path.empty()) return fail("The path cannot be null.");
    Forget(path, false);

    const std::shared_ptr<Bundle> bundle = ReadBundle(path);
    if (!bundle) return fail("Load assetBundle fail. path: " + path);
    const auto manifest = bundle->LoadAsset(BundleManifest::kFileName, TypeOf<BundleManifest>()).As<BundleManifest>();
    const bool found = static_cast<bool>(manifest);
    // The table is stored before the bundle and its objects are unloaded. `AddDependencies` looks
    // it up by `ManifestPathOf`, so a manifest loaded under any other path is not found there. On
    // failure an earlier table stays.
    if (found) m_dicManifest[path] = manifest->Dependencies();
    bundle->Unload(true);
    return found || fail("The manifest is null. path: " + path);
}

void ABResources::CleanModule(std::string_view strModule) {
    Log::Info(fmt::format("ABResources.CleanModule in strModule={}", strModule));
    const std::string module = ToLower(strModule);
    const std::string manifest = ManifestPathOf(module);
    if (m_dicManifest.erase(manifest))
        Log::Info("ABResources.CleanModule m_dicManifest ok strModule=" + module + "  strManifestPath=" + manifest);
    if (m_dicAssetMap.erase(module)) Log::Info("ABResources.CleanModule m_dicAssetMap ok strModule=" + module);
}

std::string ABResources::DescribeSearch(std::string_view name) const {
    const std::string module = GetModuleName(name);
    if (!IsExistModule(module)) return fmt::format("no bundles, as module \"{}\" is not loaded", module);
    if (IsExistAssetMap(name))
        return fmt::format("the bundles of module \"{}\", whose map lists it but which could not give it", module);
    return fmt::format("the asset map of module \"{}\"", module);
}

// An empty result can also mean that the map lists the asset with an empty bundle path; only an
// asset that was not found is logged here.
std::string ABResources::GetAbPath(std::string_view assetPath) const {
    if (const std::string* path = FindAbPath(assetPath)) return *path;
    Log::Error(assetPath.empty() ? "ABResources GetAbPath Fail! The assetPath cannot be null."
                                 : "ABResources GetAbPath Fail! The map is null.");
    return "";
}

BundleSet ABResources::GetAllDependentAbPaths(std::string_view assetPath) const {
    const std::string path = GetAbPath(assetPath);
    if (!path.empty()) return *NewSet(path, Closure::Missing);
    Log::Error(fmt::format("ABResources GetAllDependentAbPaths Fail! The {}'s abPath that in map is null.", assetPath));
    return {};
}

// Adds to what the caller's set already holds. The bundle itself joins only if a dependency leads
// back to it.
void ABResources::GetAbUnLoadDependencies(std::string_view path, BundleSet& setDependens) const {
    AddDependencies(path, Closure::Missing, setDependens);
}

Ref<Entity> ABResources::Load(const std::string& name, std::string path, const TypeInfo& systemTypeInstance,
                              const AssetCallback&) {
    if (name.empty()) {
        Log::Error("ABResources Load Fail! The name cannot be null.");
        return nullptr;
    }
    if (path.empty()) {
        // An asset that no map has gives null with no log and no call of `OnLoadAssetBundleFail`.
        if (!IsExistAssetMap(name)) return nullptr;
        path = *FindAbPath(name);
    }
    if (path.empty()) {
        Log::Error("ABResources Load Fail! The path that in map cannot be null.");
        return nullptr;
    }

    // For a loaded bundle this walks the set it was loaded with, so members of that set unloaded
    // since then are read again.
    LoadAssetBundles(SetForAsset(path));
    if (const auto info = FindBundle(path)) return info->LoadAsset(GetAssetName(name), &systemTypeInstance);
    // Reached only when the asset's own bundle is absent. A dependency that fails is logged, and
    // the asset is still asked for.
    OnLoadAssetBundleFail(name);
    return nullptr;
}

bool ABResources::LoadScene(const std::string& name) {
    if (!IsExistAssetMap(name)) {
        Log::Error("ABResources LoadScene Fail1! The map is null. " + name + " => searched " + DescribeSearch(name) +
                   "; " + SceneHint(name, m_dicAssetMap));
        return false;
    }
    const std::string path = *FindAbPath(name);
    if (path.empty()) {
        Log::Error("ABResources LoadScene Fail3! The path cannot be null.");
        return false;
    }
    // Unlike `Load`, this does not look at the dependencies of a scene bundle that is already
    // loaded. The result speaks for the scene's own bundle alone: a failed dependency is logged
    // and still leaves it true.
    if (!IsExistAssetBundle(path)) LoadAssetBundles(NewSet(path, Closure::Missing));
    return IsExistAssetBundle(path);
}

std::shared_ptr<ABAssetInfo> ABResources::LoadABAssetInfoSync(std::string_view assetPath, bool needLoadDependencies,
                                                              const InfoCallback& action) {
    const std::string path = GetAbPath(assetPath);
    if (path.empty())
        Log::Error("ABResources LoadABAssetInfoSync Fail! The abPath that in map is null.");
    else if (!IsExistAssetBundle(path))
        LoadAssetBundles(NewSet(path, needLoadDependencies ? Closure::Missing : Closure::None));
    // Null after each failure above, and `action` hears that too. A bundle that was already loaded
    // is returned as it is, whatever `needLoadDependencies` says.
    const std::shared_ptr<ABAssetInfo> info = FindBundle(path);
    action(info);
    return info;
}

void ABResources::LoadAssetBundlesSync(const std::vector<std::string>& abPaths) {
    // The whole list becomes the set of each bundle it loads, so a later `Load` from one of them
    // walks this list instead of asking the manifest.
    LoadAssetBundles(SetOf(abPaths));
}

void ABResources::Unload(const std::string& path, bool unloadAllLoadedObjects) {
    if (!m_dictLoadAssetBundleRequests.contains(path)) Forget(path, unloadAllLoadedObjects);
}

void ABResources::UnloadAll(bool unloadAllObjects) {
    // The table is emptied before the first bundle is unloaded, so a lookup made meanwhile finds
    // none that is half gone. The temporary keeps the entries alive through the loop.
    for (const auto& [path, info] : std::exchange(m_dicAbAsset, {})) info->Unload(unloadAllObjects);
    Bundle::UnloadAll(unloadAllObjects);
}

void ABResources::CleanAll(bool unloadAllObjects) {
    UnloadAll(unloadAllObjects);
    m_dicAssetMap.clear();
    m_dicManifest.clear();
}

void ABResources::SetLoadAssetBundleFailCallback(Delegate<void(const std::string&)> callback) {
    OnLoadAssetBundleFail = std::move(callback);
}

std::optional<ABResources::Location> ABResources::Locate(const std::string& path) {
    if (!Path::IsContained(path)) return std::nullopt;
    const std::string downloaded = PlatformAPI::GetAssetDownPath() + path;
    // Whatever stands there is the downloaded file, which is read only if it is a regular one.
    if (File::IsTaken(downloaded)) return Location{downloaded, true};
    // Not checked for existence here: a missing packaged file shows only when it is read. Both
    // roots are joined without a separator, so they must bring their own.
    return Location{PlatformAPI::GetStreamAssetsPath() + path, false};
}

std::shared_ptr<Bundle> ABResources::ReadBundle(const std::string& path) {
    const std::optional<Location> location = Locate(path);
    // Only the full path is handed on; `LoadFromFile` works out again from its text whether the
    // file is packaged.
    return location ? ABAssetInfo::LoadFromFile(location->fullPath) : nullptr;
}

ABResources::SharedSet ABResources::SetOf(const std::vector<std::string>& paths) {
    const auto set = std::make_shared<BundleSet>();
    // Keeps the first of each repeat, as the order is the load order: b, a, b becomes b, a.
    for (const std::string& path : paths)
        if (!Has(*set, path)) set->push_back(path);
    return set;
}

// The module is matched in lower case, the asset by the name as given. The pointer leads into
// `m_dicAssetMap` and dies when the module's map is reloaded or cleaned, so callers copy the text
// before they load anything.
const std::string* ABResources::FindAbPath(std::string_view name) const {
    const auto module = m_dicAssetMap.find(GetModuleName(name));
    if (module == m_dicAssetMap.end()) return nullptr;
    const auto entry = module->second.find(name);
    return entry == module->second.end() ? nullptr : &entry->second;
}

std::shared_ptr<ABAssetInfo> ABResources::FindBundle(std::string_view path) const {
    const std::shared_ptr<ABAssetInfo>* info = m_dicAbAsset.Find(path);
    return info ? *info : nullptr;
}

void ABResources::AddDependencies(std::string_view path, Closure closure, BundleSet& set) const {
    if (path.empty()) return Log::Error("ABResources GetAbUnLoadDependencies Fail! The path cannot be null.");
    // Without a "/" the module would be empty and the manifest sought under "/.pkg".
    if (!Contains(path, "/")) throw std::invalid_argument(fmt::format("The bundle path {} names no module", path));
    // The manifest is that of the module in the bundle's own path, so a dependency in another
    // module is followed further only if that module's manifest is loaded too.
    const auto manifest = m_dicManifest.find(ManifestPathOf(GetModuleName(path)));
    if (manifest == m_dicManifest.end())
        return Log::Error("ABResources GetAbUnLoadDependencies Fail! manifest == null");

    const std::vector<std::string>* dependencies = manifest->second.Find(path);
    if (!dependencies) return;
    for (const std::string& dependency : *dependencies) {
        if (Has(set, dependency) || (closure == Closure::Missing && IsExistAssetBundle(dependency))) continue;
        // Added before its own dependencies are followed, which ends the recursion when bundles
        // depend on each other. If a needs b and c, and b needs c, the set for a becomes b, c.
        set.push_back(dependency);
        AddDependencies(dependency, closure, set);
    }
}

ABResources::SharedSet ABResources::NewSet(const std::string& path, Closure closure) const {
    const auto set = std::make_shared<BundleSet>();
    if (closure != Closure::None) AddDependencies(path, closure, *set);
    // The bundle comes last, so that its dependencies are loaded before it. A circle of
    // dependencies may have added it already.
    if (!Has(*set, path)) set->push_back(path);
    return set;
}

ABResources::SharedSet ABResources::SetForAsset(const std::string& path) const {
    const std::shared_ptr<ABAssetInfo> info = FindBundle(path);
    // A new set lists loaded dependencies too, because the bundle keeps it: a set of only the
    // missing ones could not bring back a dependency that is unloaded later.
    return info && info->AssetBundlePaths ? info->AssetBundlePaths : NewSet(path, Closure::All);
}

void ABResources::LoadAssetBundles(const SharedSet& setAbsPath) {
    for (const std::string& path : *setAbsPath) {
        // A loaded bundle keeps its entry and the set it first came with.
        if (IsExistAssetBundle(path)) continue;
        // Such a name is only reported; the load is still tried.
        if (path.find_first_of(" &#") != std::string::npos)
            Log::Error("ABResources LoadAssetBundles 资源包含非法字符:" + path);
        if (const std::shared_ptr<Bundle> bundle = ReadBundle(path)) {
            m_dicAbAsset.Add(path, std::make_shared<ABAssetInfo>(path, bundle, setAbsPath));
            // Loads over frames may be waiting for this very bundle. They are released only after
            // `Add`, so that they find it.
            FinishLoadAssetBundleAsyncTask(path);
        } else {
            // One failure does not stop the rest of the set.
            Log::Error("ABResources LoadAssetBundles Fail! LoadFromFile dependent assetBundle fail. path: " + path);
        }
    }
}

void ABResources::Forget(const std::string& path, bool unloadAllLoadedObjects) {
    // This copy keeps the entry alive after `Remove` drops the table's own pointer. `path` may be
    // empty once `Unload` has run, so it must not be used after that.
    const std::shared_ptr<ABAssetInfo> info = FindBundle(path);
    if (!info) return;
    // In this order, because `path` may be the member that unloading clears.
    m_dicAbAsset.Remove(path);
    info->Unload(unloadAllLoadedObjects);
}

}  // namespace vokri
