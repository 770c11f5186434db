#pragma once

#include <optional>

#include "platform/content/Bundle.h"
#include "platform/content/Keys.h"

namespace vokri {

/// Bundle paths without repeats, in the order they are to be loaded.
using BundleSet = std::vector<std::string>;

/// One loaded bundle, and the reading of scrambled bundle files. Main thread only, except `DecodeBundle`.
class ABAssetInfo {
public:
    using AssetName = const std::optional<std::string>&;
    using AssetRequest = std::shared_ptr<engine::Loading<Ref<engine::Entity>>>;
    using BundleRequest = std::shared_ptr<engine::Loading<std::shared_ptr<engine::Bundle>>>;
    /// Held by pointer, so that it can be recognised when it is added again.
    using Listener = std::shared_ptr<std::function<void(Ref<engine::Entity>)>>;

    static constexpr size_t g_iEncryBundleGap = engine::kBundleScrambleGap;
    /// From the settings; throws `ContentError` when they lack it.
    static Bytes g_bEncryBundleKey() { return engine::kBundleKey.Read(); }

    /// The most that is read of one file of a module's content, as of a file of the app's package.
    static constexpr int64_t kMaxFileSize = int64_t(256) << 20;

    /// Unscrambles in place. Any thread may call it.
    static void DecodeBundle(std::span<uint8_t> byteData);
    /// The bytes of a downloaded file, as they are: anything else on the device may have replaced it, so only a regular
    /// file of at most `kMaxFileSize` bytes, never read through a link. Throws `IoError` for anything else, a missing
    /// file included. Any thread may call it.
    static Bytes ReadDownloaded(const std::string& path);
    /// Null, and logged, for a file that is missing or damaged.
    static std::shared_ptr<engine::Bundle> LoadFromFile(const std::string& path);
    // These take scrambled bytes, leave them as they are, and give null when there are none.
    static std::shared_ptr<engine::Bundle> LoadFromMemory(ByteView bytes);
    static BundleRequest LoadFromMemoryAsync(ByteView bytes);

    ABAssetInfo(std::string path, std::shared_ptr<engine::Bundle> assetBundle, std::shared_ptr<const BundleSet> set)
        : path(std::move(path)), assetBundle(std::move(assetBundle)), AssetBundlePaths(std::move(set)) {}

    // An empty name throws `std::invalid_argument`; a missing name, type or bundle throws `NullReferenceError`.
    Ref<engine::Entity> LoadAsset(AssetName name, const engine::TypeInfo* type) const;
    template <class T = engine::Entity>
    Ref<T> LoadAsset(AssetName name) const {
        return LoadAsset(name, &engine::TypeOf<T>()).template Cast<T>();
    }
    AssetRequest LoadAssetAsync(AssetName name, const engine::TypeInfo* type) const;
    template <class T = engine::Entity>
    AssetRequest LoadAssetAsync(AssetName name) const {
        return LoadAssetAsync(name, &engine::TypeOf<T>());
    }
    std::vector<std::string> GetAllAssetNames() const;

    /// Ignores a listener that is already there.
    void AddListener(Listener action);
    /// Calls each listener once and forgets them all.
    void OnLoadComplete(const Ref<engine::Entity>& obj);

    void Unload(bool unloadAllLoadedObjects);

    std::string path;
    std::shared_ptr<engine::Bundle> assetBundle;
    /// The bundles that were loaded together with this one; they all share this set.
    std::shared_ptr<const BundleSet> AssetBundlePaths;

private:
    engine::Bundle& RequireBundle() const;
    engine::Bundle& CheckRequest(AssetName name, const engine::TypeInfo* type) const;

    std::vector<Listener> m_listListener;
};

}  // namespace vokri
