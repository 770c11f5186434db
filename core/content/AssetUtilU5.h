#pragma once

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Type.h"

namespace vokri::engine {
class AnimationClip;
class AudioClip;
class Material;
class Shader;
class Sprite;
class SpriteAtlas;
class TextAsset;
class Texture2D;
}  // namespace vokri::engine

namespace vokri {

enum class LoadAssetModes : int32_t { AssetDatabase, AssetBundle, Resources };

/// Loads content by a path such as "MainGame/net", from bundles or from the built-in resources. Main thread only.
///
/// `LoadAssetMode` picks the first source; a directory key that occurs anywhere in the path adds its source as a
/// fallback. A missing asset gives an empty handle; one of another type throws `InvalidCastError`.
///
/// With `bCache` the result is kept under the path *without* its suffix, and a miss that was not logged is kept too.
class AssetUtilU5 {
public:
    using AnyRef = Ref<engine::Entity>;
    using Path = const std::string&;

    static inline LoadAssetModes LoadAssetMode = LoadAssetModes::AssetDatabase;

    static AnyRef GetAsset(Path strPath, std::string_view suffix, const engine::TypeInfo& type, bool bCache,
                           bool bShowLog);
    template <class T = engine::Entity>
    static Ref<T> GetAsset(Path strPath, std::string_view suffix, bool bCache, bool bShowLog) {
        return GetAsset(strPath, suffix, engine::TypeOf<T>(), bCache, bShowLog).template Cast<T>();
    }

    /// The caller casts it to `SceneObject` and instantiates it.
    static AnyRef LoadObjectTemplate(Path strPath, bool bCache);
    static AnyRef LoadObjectTemplate(Path strPath, std::string_view suffix, bool bCache, bool bShowLog);
    /// Tries ".mp3", then ".ogg".
    static Ref<engine::AudioClip> LoadSound(Path strPath, bool bCache);
    static Ref<engine::AudioClip> LoadSound(Path strPath, std::string_view suffix, bool bCache, bool bShowLog);
    static Ref<engine::TextAsset> LoadText(Path strPath, bool bCache);
    static Ref<engine::TextAsset> LoadText(Path strPath, std::string_view suffix, bool bCache, bool bShowLog);
    static Ref<engine::TextAsset> LoadTextByte(Path strPath, bool bCache);
    static Ref<engine::AnimationClip> LoadAnimationClip(Path strPath, bool bCache);
    static Ref<engine::AnimationClip> LoadAnimationClip(Path strPath, bool bCache, bool bShowLog);
    static Ref<engine::Material> LoadMaterial(Path strPath, bool bCache);
    static Ref<engine::Material> LoadMaterial(Path strPath, bool bCache, bool bShowLog);
    static Ref<engine::Texture2D> LoadTexture2D(Path strPath, bool bCache);
    static Ref<engine::Texture2D> LoadTexture2D(Path strPath, std::string_view suffix, bool bCache, bool bShowLog);
    static Ref<engine::Texture2D> LoadLightMap(Path strPath, bool bCache);
    static Ref<engine::SpriteAtlas> LoadSpriteAtlas(Path strPath, bool bCache, bool bShowLog);
    static Ref<engine::Shader> LoadShader(Path strPath, bool bCache);
    static Ref<engine::Shader> LoadShader(Path strPath, bool bCache, bool bShowLog);
    static Ref<engine::Sprite> LoadSprite(Path strPath, std::string_view suffix, bool bCache, bool bShowLog);

    // A suffix in the place of `bCache` would silently convert to true.
    static void LoadObjectTemplate(Path, const char*) = delete;
    static void LoadSound(Path, const char*) = delete;
    static void LoadText(Path, const char*) = delete;
    static void LoadTexture2D(Path, const char*) = delete;
    static void LoadAnimationClip(Path, const char*, bool) = delete;
    static void LoadMaterial(Path, const char*, bool) = delete;
    static void LoadShader(Path, const char*, bool) = delete;
    static void LoadSpriteAtlas(Path, const char*, bool) = delete;

    /// A path under a bundle key loads over frames, as `ABResources::LoadAsync` does, and is not cached.
    /// Any other is loaded, cached and reported inside this call.
    static void LoadAssetAsync(Path strPath, std::string_view suffix, Delegate<void(AnyRef)> funcLoadEnd = nullptr);

    /// Loads the bundles of a scene, which the caller then opens by name.
    static bool LoadScene(Path path);
    /// Decodes a picture of the packaged data folder, anew each time. One that does not decode is logged with why.
    static Ref<engine::Texture2D> LoadTextureInStream(Path path);

    /// A cache that callers fill themselves and that nothing clears. The first store wins.
    static void AddStreamAssetCache(Path path, AnyRef obj);
    static AnyRef GetStreamAssetCache(Path path);

    /// Bundle keys are completed with a "/".
    static void AddBundleDirKey(std::string_view strKey);
    static void RemoveBundleDirKey(std::string_view strKey);
    static void CleanBundleDirKey();
    static bool CheckBundleDir(std::string_view strResPath);

    static void AddResourceDirKey(std::string_view strKey);
    static void RemoveResourceDirKey(std::string_view strKey);
    static void CleanResourceDirKey();
    static bool CheckResourceDir(std::string_view strResPath);

    /// The folders in which a sprite's atlas is looked for, in this order.
    static void AddAtlasDirKey(std::string_view strKey);
    static void RemoveAtlasDirKey(std::string_view strKey);
    static void CleanAtlasDirKey();

    /// Forgets one cached path.
    static void CleanAssert(Path strRes);
    /// Empties the cache, unloads all bundles and releases the assets that nothing refers to.
    static void CleanCache(bool unloadAllObjects);
    /// Forgets the resource keys, the atlas folders, and all bundles and modules. Bundle keys and the cache stay.
    static void Clean(bool unloadAllObjects);

    /// Notes the asset's bundle and those of its dependencies that are not loaded.
    static void RecordLoadAssetBundle(Path assetPath);
    /// Without repeats, in the order they were noted.
    static std::vector<std::string>& GetAssetBundleLoadRecords();

private:
    struct State;

    /// The first use also makes this class the one that answers atlas requests.
    static State& GetState();
    static void OnAtlasRequested(const std::string& strTag,
                                 const std::function<void(Ref<engine::SpriteAtlas>)>& action);
};

}  // namespace vokri
