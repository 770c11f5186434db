/*
 * Turns scrambled bundle bytes, from a file or from memory, into a `Bundle`, and serves asset
 * requests and load listeners for one such bundle. The loaders pass their bytes through `Decoded`
 * before `Bundle` sees them. Asset requests go through `CheckRequest`, which starts with
 * `RequireBundle`, so after `Unload` they throw.
 */
#include "core/content/ABAssetInfo.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/files/IOHelper.h"
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/io/File.h"

namespace vokri {
using namespace engine;

namespace {

Bytes Decoded(Bytes bytes) {
    ABAssetInfo::DecodeBundle(bytes);
    return bytes;
}

}  // namespace

void ABAssetInfo::DecodeBundle(std::span<uint8_t> byteData) {
    // The key is read anew at each call, so settings without one make this throw even for empty
    // data.
    Scramble(byteData, g_bEncryBundleKey(), g_iEncryBundleGap);
}

Bytes ABAssetInfo::ReadDownloaded(const std::string& path) {
    std::optional<Bytes> bytes = File::ReadRegular(path, kMaxFileSize);
    if (!bytes) throw IoError(fmt::format("cannot read {}: there is no such file", path));
    return std::move(*bytes);
}

std::shared_ptr<Bundle> ABAssetInfo::LoadFromFile(const std::string& path) {
    const bool isPackaged = Contains(path, Application::Get().packageFolder);
    std::optional<Bytes> bytes =
        isPackaged ? IOHelper::ReadBytesInStream(path) : File::TryReadRegular(path, kMaxFileSize);
    // Moving the bytes out leaves the optional engaged, so the choice below can still tell a
    // packaged file that was not read (failed1) from one that gave no bundle (failed2).
    const std::shared_ptr<Bundle> bundle = bytes ? Bundle::FromBytes(Decoded(std::move(*bytes))) : nullptr;
    if (!bundle) {
        const std::string failure = !isPackaged ? "failed3" : bytes ? "failed2" : "failed1";
        Log::Error("ABAssetInfo.LoadFromFile " + failure + " path = " + path);
    }
    return bundle;
}

std::shared_ptr<Bundle> ABAssetInfo::LoadFromMemory(ByteView bytes) {
    // Decoding works in place, so the caller's view is copied first.
    return bytes.empty() ? nullptr : Bundle::FromBytes(Decoded(Bytes(bytes.begin(), bytes.end())));
}

ABAssetInfo::BundleRequest ABAssetInfo::LoadFromMemoryAsync(ByteView bytes) {
    return bytes.empty() ? nullptr : Bundle::FromBytesAsync(Decoded(Bytes(bytes.begin(), bytes.end())));
}

Ref<Entity> ABAssetInfo::LoadAsset(AssetName name, const TypeInfo* type) const {
    return CheckRequest(name, type).LoadAsset(*name, *type);
}

ABAssetInfo::AssetRequest ABAssetInfo::LoadAssetAsync(AssetName name, const TypeInfo* type) const {
    return CheckRequest(name, type).LoadAssetAsync(*name, *type);
}

std::vector<std::string> ABAssetInfo::GetAllAssetNames() const {
    return RequireBundle().AssetPaths();
}

void ABAssetInfo::AddListener(Listener action) {
    if (std::ranges::count(m_listListener, action) == 0) m_listListener.push_back(std::move(action));
}

void ABAssetInfo::OnLoadComplete(const Ref<Entity>& obj) {
    if (!obj) throw NullReferenceError("The input obj cannot be null.");
    // The list is emptied before the first call, so a listener added during a call lands in the
    // new list and waits for the next completion.
    for (const Listener& listener : std::exchange(m_listListener, {}))
        if (listener && *listener) (*listener)(obj);
}

void ABAssetInfo::Unload(bool unloadAllLoadedObjects) {
    m_listListener.clear();
    path.clear();
    if (const std::shared_ptr<Bundle> bundle = std::exchange(assetBundle, nullptr))
        bundle->Unload(unloadAllLoadedObjects);
}

Bundle& ABAssetInfo::RequireBundle() const {
    // The pointer alone is not enough: a bundle unloaded through another owner still exists as an
    // object.
    if (!assetBundle || !assetBundle->IsLoaded()) throw NullReferenceError("The assetBundle is null.");
    return *assetBundle;
}

Bundle& ABAssetInfo::CheckRequest(AssetName name, const TypeInfo* type) const {
    Bundle& bundle = RequireBundle();
    if (!name) throw NullReferenceError("The input asset name cannot be null.");
    if (name->empty()) throw std::invalid_argument("The input asset name cannot be empty.");
    if (!type) throw NullReferenceError("The input type cannot be null.");
    return bundle;
}

}  // namespace vokri
