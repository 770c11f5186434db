/*
 * Finds content by path in the bundles or the built-in resources and keeps what it found. The
 * typed loaders add a suffix and go through `GetAsset`, which asks the cache, then the source
 * picked by the mode, then the sources whose directory keys occur in the path. `LoadAssetAsync`
 * hands bundle paths to `ABResources` instead, and pictures of the packaged data folder are
 * decoded directly. The caches, keys and records live in one `State`, and its creation also hooks
 * up the atlas requests, which are answered from the atlas folders.
 */
#include "core/content/AssetUtilU5.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/content/ABResources.h"
#include "core/files/IOHelper.h"
#include "core/host/PlatformAPI.h"
#include "platform/content/AudioClip.h"
#include "platform/content/BuiltIn.h"
#include "platform/content/Sprite.h"
#include "platform/content/TextAsset.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace vokri {
using namespace engine;

namespace {

using TextList = std::vector<std::string>;

// Keeps the order of first adding, which is the order in which the atlas folders are searched.
void AddOnce(TextList& list, std::string_view text) {
    if (std::ranges::find(list, text) == list.end()) list.emplace_back(text);
}

// A key matches in the middle of a path as well: "UI/" occurs in "MainGame/UI/net", but also in
// "MainGame/GUI/net".
bool AnyOccursIn(const TextList& keys, std::string_view path) {
    return std::ranges::any_of(keys, [path](const std::string& key) { return Contains(path, key); });
}

// Adding and removing both go through here, so "UI" and "UI/" name the same key. The slash keeps
// "UI" from matching a folder such as "UIOld/".
std::string WithSlash(std::string_view key) {
    return std::string(key) + (key.ends_with('/') ? "" : "/");
}

/// Which bundles a lookup of `name` searched.
std::string BundlesSearched(const ABResources* bundles, const std::string& name) {
    if (bundles) return bundles->DescribeSearch(name);
    return fmt::format("no bundles, as module \"{}\" is not loaded", ABResources::GetModuleName(name));
}

// `searched` is empty when the mode names no first source and no key matched. `listed` means that
// the bundle map knows the path, so it is the load that failed and not the spelling.
std::string NotFound(const std::string& path, const TextList& searched, bool listed) {
    if (searched.empty())
        return fmt::format("no bundle or resource folder key occurs in \"{}\", so nothing was searched", path);
    return fmt::format("searched {}; {}", Join(searched, " and "),
                       listed ? "the error before says why it failed" : "check the path, its case included");
}

/// Asks the source for anything, so that an asset of another type is an error rather than a miss.
template <class T>
Ref<T> LoadConverted(const std::string& path, std::string_view suffix, bool cache) {
    // Logging is always on here, so `GetAsset` does not cache a miss.
    return AssetUtilU5::GetAsset(path, suffix, cache, true).Cast<T>();
}

}  // namespace

// Everything the static methods share. The asset cache is keyed by the path without its suffix,
// while the load records hold bundle paths.
struct AssetUtilU5::State {
    TextMap<AnyRef> m_dicAssetCache;
    TextList m_listBundleDirKey;
    TextList m_listResourceDirKey;
    TextList m_listAltasPath;
    TextMap<AnyRef> m_dicStreamAssetCache;
    TextList m_setAssetBundleLoadRecords;
};

AssetUtilU5::State& AssetUtilU5::GetState() {
    // Made once, at the first use, and never deleted, so no asset handle is released while the
    // program's statics are being destroyed.
    static State* const state = [] {
        SpriteAtlas::Requested().Add(OnAtlasRequested);
        return new State;
    }();
    return *state;
}

// With the mode `Resources`, the bundle key "MainGame/" and the suffix ".txt", "MainGame/net" is
// looked up as a built-in resource first, then in the bundles as "MainGame/net.txt". The mode
// `AssetDatabase` has no first source, so there the keys alone decide.
Ref<Entity> AssetUtilU5::GetAsset(Path strPath, std::string_view suffix, const TypeInfo& type, bool bCache,
                                  bool bShowLog) {
    TextMap<AnyRef>& cache = GetState().m_dicAssetCache;
    // A hit is returned whatever suffix, type or `bCache` this call has. Assets that differ only
    // in their suffix therefore share one entry, and a kept miss comes back as an empty handle
    // without a new search.
    if (const auto cached = cache.find(strPath); cached != cache.end()) return cached->second;

    AnyRef asset;
    std::string lastTried;
    TextList searched;  // For the message, should nothing be found.
    bool listed = false;
    // Bundles are asked with the suffix, built-in resources without it. `lastTried` records the
    // form used last, for the error message.
    const auto tryBundles = [&] {
        lastTried = strPath + std::string(suffix);
        const Ref<ABResources> bundles = ABResources::Instance();
        if (bundles) asset = bundles->Load(lastTried, "", type);
        // One source can be tried twice, first for the mode and then for a key. Adding it once
        // keeps the message free of repeats.
        AddOnce(searched, BundlesSearched(bundles.Get(), lastTried));
        listed = listed || (bundles && bundles->IsExistAssetMap(lastTried));
    };
    const auto tryBuiltIn = [&] {
        lastTried = strPath;
        const std::string path = PlatformAPI::g_strLocalFileDir + "/" + strPath;
        asset = BuiltIn::Load(path, type);
        AddOnce(searched, fmt::format("the built-in resources at resources/{}.*", path));
    };
    if (LoadAssetMode == LoadAssetModes::Resources) tryBuiltIn();
    if (LoadAssetMode == LoadAssetModes::AssetBundle) tryBundles();
    // Each fallback runs only while nothing has been found, so bundles come before built-in
    // resources when keys of both kinds match.
    if (!asset && CheckBundleDir(strPath)) tryBundles();
    if (!asset && CheckResourceDir(strPath)) tryBuiltIn();

    // A logged miss is not cached, so the next call searches and reports again. A silent miss is
    // cached as an empty handle until `CleanAssert` or `CleanCache` removes it.
    if (!asset && bShowLog)
        Log::Error("LoadAsset error:" + lastTried + " => " + NotFound(strPath, searched, listed));
    else if (bCache)
        cache[strPath] = asset;
    return asset;
}

Ref<Entity> AssetUtilU5::LoadObjectTemplate(Path strPath, bool bCache) {
    return GetAsset(strPath, kTemplateSuffix, bCache, true);
}

Ref<Entity> AssetUtilU5::LoadObjectTemplate(Path strPath, std::string_view suffix, bool bCache, bool bShowLog) {
    return GetAsset(strPath, suffix, bCache, bShowLog);
}

// The second try depends on the first miss being left out of the cache: both suffixes share one
// cache entry, and a kept miss would be returned in place of the ".ogg".
Ref<AudioClip> AssetUtilU5::LoadSound(Path strPath, bool bCache) {
    const Ref<AudioClip> clip = LoadConverted<AudioClip>(strPath, ".mp3", bCache);
    return clip ? clip : LoadConverted<AudioClip>(strPath, ".ogg", bCache);
}

// Names the type to the source, whereas the shorter overload asks for any asset and casts it
// afterwards. The other overloads with `bShowLog` that name an asset type do the same.
Ref<AudioClip> AssetUtilU5::LoadSound(Path strPath, std::string_view suffix, bool bCache, bool bShowLog) {
    return GetAsset<AudioClip>(strPath, suffix, bCache, bShowLog);
}

Ref<TextAsset> AssetUtilU5::LoadText(Path strPath, bool bCache) {
    return LoadConverted<TextAsset>(strPath, ".txt", bCache);
}

Ref<TextAsset> AssetUtilU5::LoadText(Path strPath, std::string_view suffix, bool bCache, bool bShowLog) {
    return GetAsset<TextAsset>(strPath, suffix, bCache, bShowLog);
}

Ref<TextAsset> AssetUtilU5::LoadTextByte(Path strPath, bool bCache) {
    return LoadConverted<TextAsset>(strPath, ".bytes", bCache);
}

Ref<AnimationClip> AssetUtilU5::LoadAnimationClip(Path strPath, bool bCache) {
    return LoadConverted<AnimationClip>(strPath, ".anim", bCache);
}

Ref<AnimationClip> AssetUtilU5::LoadAnimationClip(Path strPath, bool bCache, bool bShowLog) {
    return GetAsset<AnimationClip>(strPath, ".anim", bCache, bShowLog);
}

Ref<Material> AssetUtilU5::LoadMaterial(Path strPath, bool bCache) {
    return LoadConverted<Material>(strPath, ".mat", bCache);
}

Ref<Material> AssetUtilU5::LoadMaterial(Path strPath, bool bCache, bool bShowLog) {
    return GetAsset<Material>(strPath, ".mat", bCache, bShowLog);
}

Ref<Texture2D> AssetUtilU5::LoadTexture2D(Path strPath, bool bCache) {
    return LoadConverted<Texture2D>(strPath, ".png", bCache);
}

Ref<Texture2D> AssetUtilU5::LoadTexture2D(Path strPath, std::string_view suffix, bool bCache, bool bShowLog) {
    return GetAsset<Texture2D>(strPath, suffix, bCache, bShowLog);
}

Ref<Texture2D> AssetUtilU5::LoadLightMap(Path strPath, bool bCache) {
    return LoadConverted<Texture2D>(strPath, ".exr", bCache);
}

Ref<SpriteAtlas> AssetUtilU5::LoadSpriteAtlas(Path strPath, bool bCache, bool bShowLog) {
    return GetAsset<SpriteAtlas>(strPath, ".spriteatlas", bCache, bShowLog);
}

Ref<Shader> AssetUtilU5::LoadShader(Path strPath, bool bCache) {
    return LoadConverted<Shader>(strPath, ".shader", bCache);
}

Ref<Shader> AssetUtilU5::LoadShader(Path strPath, bool bCache, bool bShowLog) {
    return GetAsset<Shader>(strPath, ".shader", bCache, bShowLog);
}

Ref<Sprite> AssetUtilU5::LoadSprite(Path strPath, std::string_view suffix, bool bCache, bool bShowLog) {
    return GetAsset<Sprite>(strPath, suffix, bCache, bShowLog);
}

// A bundle key alone decides the branch; `LoadAssetMode` has no part in it, and the bundle branch
// does not look in the cache. In the other branch the callback has already run when this returns,
// so callers must be ready for both orders.
void AssetUtilU5::LoadAssetAsync(Path strPath, std::string_view suffix, Delegate<void(AnyRef)> funcLoadEnd) {
    if (CheckBundleDir(strPath))
        ABResources::Instance()->StartLoadAsync(strPath + std::string(suffix), std::move(funcLoadEnd));
    else
        funcLoadEnd(GetAsset(strPath, suffix, true, true));
}

// In the mode `Resources` nothing is loaded and the answer is true. Both other modes go to the
// bundles.
bool AssetUtilU5::LoadScene(Path path) {
    return LoadAssetMode == LoadAssetModes::Resources ||
           ABResources::Instance()->LoadScene(path + std::string(kSceneSuffix));
}

// Gives null both for a file that cannot be read and for one that does not decode, but only the
// second is logged here.
Ref<Texture2D> AssetUtilU5::LoadTextureInStream(Path path) {
    const std::string name = PlatformAPI::GetStreamAssetsPath() + path;
    const std::optional<Bytes> file = IOHelper::ReadBytesInStream(name);
    if (!file) return nullptr;
    const Ref<Texture2D> texture = CreateAsset<Texture2D>(2, 2);
    texture->wrapMode = WrapMode::Clamp;
    std::string problem;
    if (texture->Decode(*file, &problem)) return texture;
    Log::Error(name + ": " + problem);
    // No caller will receive this texture, so it is destroyed here rather than left behind.
    DestroyImmediate(texture);
    return nullptr;
}

void AssetUtilU5::AddStreamAssetCache(Path path, AnyRef obj) {
    GetState().m_dicStreamAssetCache.emplace(path, obj);
}

Ref<Entity> AssetUtilU5::GetStreamAssetCache(Path path) {
    const TextMap<AnyRef>& cache = GetState().m_dicStreamAssetCache;
    const auto found = cache.find(path);
    return found == cache.end() ? nullptr : found->second;
}

void AssetUtilU5::AddBundleDirKey(std::string_view strKey) {
    AddOnce(GetState().m_listBundleDirKey, WithSlash(strKey));
}

void AssetUtilU5::RemoveBundleDirKey(std::string_view strKey) {
    std::erase(GetState().m_listBundleDirKey, WithSlash(strKey));
}

void AssetUtilU5::CleanBundleDirKey() {
    GetState().m_listBundleDirKey.clear();
}

bool AssetUtilU5::CheckBundleDir(std::string_view strResPath) {
    return AnyOccursIn(GetState().m_listBundleDirKey, strResPath);
}

void AssetUtilU5::AddResourceDirKey(std::string_view strKey) {
    AddOnce(GetState().m_listResourceDirKey, strKey);
}

void AssetUtilU5::RemoveResourceDirKey(std::string_view strKey) {
    std::erase(GetState().m_listResourceDirKey, strKey);
}

void AssetUtilU5::CleanResourceDirKey() {
    GetState().m_listResourceDirKey.clear();
}

bool AssetUtilU5::CheckResourceDir(std::string_view strResPath) {
    return AnyOccursIn(GetState().m_listResourceDirKey, strResPath);
}

void AssetUtilU5::AddAtlasDirKey(std::string_view strKey) {
    AddOnce(GetState().m_listAltasPath, strKey);
}

void AssetUtilU5::RemoveAtlasDirKey(std::string_view strKey) {
    std::erase(GetState().m_listAltasPath, strKey);
}

void AssetUtilU5::CleanAtlasDirKey() {
    GetState().m_listAltasPath.clear();
}

// Takes the path as `GetAsset` got it, without the suffix. Forgetting a kept miss makes the next
// call search again.
void AssetUtilU5::CleanAssert(Path strRes) {
    GetState().m_dicAssetCache.erase(strRes);
}

// The cache is emptied first, because its handles would otherwise still refer to the assets when
// the unused ones are released at the end. Assets in the stream cache stay referred to.
void AssetUtilU5::CleanCache(bool unloadAllObjects) {
    GetState().m_dicAssetCache.clear();
    if (const Ref<ABResources> bundles = ABResources::Instance()) bundles->UnloadAll(unloadAllObjects);
    World::Get().ReleaseUnusedAssets();
}

void AssetUtilU5::Clean(bool unloadAllObjects) {
    CleanResourceDirKey();
    CleanAtlasDirKey();
    if (const Ref<ABResources> bundles = ABResources::Instance()) bundles->CleanAll(unloadAllObjects);
}

// A path that the bundle map does not know is passed over silently. Nothing here empties the
// records, but the getter returns the list itself, so its callers can.
void AssetUtilU5::RecordLoadAssetBundle(Path assetPath) {
    const Ref<ABResources> bundles = ABResources::Instance();
    if (!bundles->IsExistAssetMap(assetPath)) return;
    for (const std::string& path : bundles->GetAllDependentAbPaths(assetPath))
        if (!path.empty()) AddOnce(GetAssetBundleLoadRecords(), path);
}

std::vector<std::string>& AssetUtilU5::GetAssetBundleLoadRecords() {
    return GetState().m_setAssetBundleLoadRecords;
}

// The first folder that has the atlas answers the request. With the folders "UI/a" and "UI/b", the
// tag "hero" is tried as "UI/a/hero", then as "UI/b/hero". If none has it, `action` is not called
// and the error names the last path tried, or an empty one if there are no folders.
void AssetUtilU5::OnAtlasRequested(const std::string& strTag, const std::function<void(Ref<SpriteAtlas>)>& action) {
    std::string path;
    // A copy, because a failing load calls the game logic, which may change the folders.
    for (const std::string& folder : TextList(GetState().m_listAltasPath)) {
        path = folder + "/" + strTag;
        // Loaded with caching on and logging off, so a folder without the atlas is remembered as a
        // miss and not searched again until the cache is cleaned.
        if (const Ref<SpriteAtlas> atlas = LoadSpriteAtlas(path, true, false)) return action(atlas);
    }
    Log::Error("OnAtlasRequested load failed strAtlasPath:" + path);
}

}  // namespace vokri
