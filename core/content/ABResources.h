#pragma once

#include "core/behaviour/GKSingletonBehaviour.h"
#include "core/content/ABAssetInfo.h"

namespace vokri {

/// Loads assets from the bundles of content modules, at once or over frames. Main thread only.
///
/// A module "MainGame" is the directory "maingame" with the asset map "abmap.txt" (asset path, tab, bundle path), the
/// manifest "maingame.pkg" and the bundles. Each file is looked for under the download root, then in the packaged data.
/// Nothing is counted: a bundle stays until it is unloaded, and unloading one leaves its dependencies.
///
/// Failures are logged and give an empty result. A bundle path without a "/" throws `std::invalid_argument`.
class ABResources final : public GKSingletonBehaviour<ABResources> {
public:
    using AssetCallback = Delegate<void(Ref<engine::Entity>)>;
    using InfoCallback = Delegate<void(std::shared_ptr<ABAssetInfo>)>;

    static void Describe(engine::Type<ABResources>& type);

    /// What precedes the first "/", in lower case; empty without one.
    static std::string GetModuleName(std::string_view strResName);
    /// What follows the last "/": the asset's name inside its bundle.
    static std::string GetAssetName(std::string_view sName);

    /// Loads the asset map and then the manifest.
    bool LoadModule(std::string_view strModule);
    /// A repeated asset path throws `ContentError` and leaves the module without a map.
    bool LoadAssetMap(std::string_view strModule, const std::string& path);
    bool LoadAssetBundleManifest(const std::string& path);
    /// Forgets the map and the manifest; the bundles stay loaded.
    void CleanModule(std::string_view strModule);

    /// Modules are known by their names in lower case.
    bool IsExistModule(std::string_view moduleName) const { return m_dicAssetMap.contains(moduleName); }
    bool IsExistAssetMap(std::string_view name) const { return FindAbPath(name) != nullptr; }
    bool IsExistAssetBundle(std::string_view path) const { return m_dicAbAsset.Contains(path); }
    bool IsExistManifest(std::string_view path) const { return m_dicManifest.contains(path); }
    /// What a lookup of the asset `name` searched, for the message of one that found nothing.
    std::string DescribeSearch(std::string_view name) const;

    /// Empty for an asset that no map has.
    std::string GetAbPath(std::string_view assetPath) const;
    /// The dependencies that are not loaded, then the asset's own bundle. Empty for an asset that no map has.
    BundleSet GetAllDependentAbPaths(std::string_view assetPath) const;
    /// A dependency that is loaded is left out together with its own.
    void GetAbUnLoadDependencies(std::string_view path, BundleSet& setDependens) const;

    /// `path` names the bundle, or is empty for the one in the map. `action` is never called.
    Ref<engine::Entity> Load(const std::string& name, std::string path, const engine::TypeInfo& systemTypeInstance,
                             const AssetCallback& action = nullptr);
    template <class T = engine::Entity>
    Ref<T> Load(const std::string& assetPath, std::string abPath = {}, const AssetCallback& action = nullptr) {
        return Load(assetPath, std::move(abPath), engine::TypeOf<T>(), action).template Cast<T>();
    }
    /// Loads the bundles of a scene, and says whether its own is loaded. `name` is the scene's path with its suffix.
    bool LoadScene(const std::string& name);
    std::shared_ptr<ABAssetInfo> LoadABAssetInfoSync(std::string_view assetPath, bool needLoadDependencies,
                                                     const InfoCallback& action = nullptr);
    /// Adds no dependencies.
    void LoadAssetBundlesSync(const std::vector<std::string>& abPaths);

    // Loads over frames read each bundle once, however many of them need it.

    /// Never calls `action` for a name that no map has.
    Routine LoadAsync(std::string name, AssetCallback action);
    void StartLoadAsync(std::string name, AssetCallback action);
    /// Calls `action` once; inside this call when the bundle is loaded or unknown.
    void LoadABAssetInfoAsync(std::string assetPath, bool needLoadDependencies, InfoCallback action);
    /// Adds no dependencies.
    void LoadAssetBundlesAsync(const std::vector<std::string>& abPaths);
    Routine LoadAssetBundlesAsync(std::shared_ptr<const BundleSet> setAbsPath);
    /// Releases the loads that wait for this bundle.
    void FinishLoadAssetBundleAsyncTask(const std::string& strAssetBundlePath);

    /// Does nothing while the bundle is being loaded over frames.
    void Unload(const std::string& path, bool unloadAllLoadedObjects);
    /// Also the bundles that others loaded.
    void UnloadAll(bool unloadAllObjects);
    /// `UnloadAll`, and forgets every module.
    void CleanAll(bool unloadAllObjects);

    void SetLoadAssetBundleFailCallback(Delegate<void(const std::string&)> callback);

    /// Hears the path of an asset whose bundle could not be loaded.
    Delegate<void(const std::string&)> OnLoadAssetBundleFail;
    /// Kept for the game logic. Loads over frames always decode on the worker.
    bool UseAsyncDecodeAssetBundle = true;

private:
    using SharedSet = std::shared_ptr<const BundleSet>;

    /// Which dependencies of a bundle join its set.
    enum class Closure { None, Missing, All };

    /// One load's wait for a bundle.
    struct LoadAssetBundleRequest {
        bool IsDone() const { return isDone; }

        bool isDone = false;
    };

    /// Where a file of the content directory is to be read.
    struct Location {
        std::string fullPath;
        bool isDownloaded;
    };

    /// Nothing for a path that would leave the content directory.
    static std::optional<Location> Locate(const std::string& path);
    static std::shared_ptr<engine::Bundle> ReadBundle(const std::string& path);
    static Routine ReadBundleBytes(std::string path, std::optional<Bytes>* bytes);
    static SharedSet SetOf(const std::vector<std::string>& paths);

    const std::string* FindAbPath(std::string_view name) const;
    std::shared_ptr<ABAssetInfo> FindBundle(std::string_view path) const;
    void AddDependencies(std::string_view path, Closure closure, BundleSet& set) const;
    SharedSet NewSet(const std::string& path, Closure closure) const;
    SharedSet SetForAsset(const std::string& path) const;

    void LoadAssetBundles(const SharedSet& setAbsPath);
    void Forget(const std::string& path, bool unloadAllLoadedObjects);

    Routine StartLoadAssetBundleAsyncTask(std::string path, SharedSet set);
    Routine LoadAssetBundleAsync(std::string path, SharedSet set);
    Routine LoadInfo(std::string assetPath, Closure closure, InfoCallback action);

    TextMap<TextMap<std::string>> m_dicAssetMap;
    TextMap<engine::BundleManifest::Table> m_dicManifest;
    OrderedMap<std::string, std::shared_ptr<ABAssetInfo>> m_dicAbAsset;
    /// A path is here exactly while it is being loaded over frames.
    TextMap<std::vector<std::shared_ptr<LoadAssetBundleRequest>>> m_dictLoadAssetBundleRequests;
};

}  // namespace vokri
