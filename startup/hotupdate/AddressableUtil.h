#pragma once

#include "platform/content/Catalogs.h"
#include "platform/content/TextAsset.h"

/// Catalog content through plain callbacks, which are called in later frames, on the main thread.
/// `progress` hears the fraction now and then once a frame, but not at the end. A failed load gives an empty result.
namespace vokri::Games_Logic::Addressable::Runtime::AddressableUtil {

using Completion = Delegate<void(bool succeeded)>;
using Progress = Delegate<void(float fraction)>;

/// `key` is a URL or a path.
void LoadContentCatalogAsync(std::string key, Completion complete, Progress progress = nullptr);
/// `key` is a label or an asset's key.
void DownloadDependenciesAsync(std::string key, Completion complete, Progress progress = nullptr);

void LoadObjectTemplateAsync(std::string key, Delegate<void(Ref<engine::SceneObject>)> callback);
void LoadTextAssetAsync(std::string key, Delegate<void(Ref<engine::TextAsset>)> callback);

/// The scene replaces the open ones.
void LoadSceneAsync(std::string key, Delegate<void(engine::SceneInstance)> callback, Progress progress = nullptr);
void UnloadSceneAsync(engine::SceneInstance scene, Completion callback);

}  // namespace vokri::Games_Logic::Addressable::Runtime::AddressableUtil
