#include "startup/hotupdate/AddressableUtil.h"

namespace vokri::Games_Logic::Addressable::Runtime::AddressableUtil {
using namespace engine;

namespace {

Routine HandleLoadProgress(std::shared_ptr<Operation> operation, Progress progress) {
    while (!operation->IsDone()) {
        progress(operation->Fraction());
        co_await NextFrame();
    }
}

void Watch(const std::shared_ptr<Operation>& operation, Completion complete, Progress progress = nullptr) {
    // An operation is alive while it raises its own event.
    operation->completed.Add([complete, self = operation.get()] { complete(self->Succeeded()); });
    if (progress) StartDetachedRoutine(HandleLoadProgress(operation, progress));
}

template <class T>
void LoadAsset(std::string key, Delegate<void(Ref<T>)> callback) {
    const auto loading = Catalogs::LoadAsset(std::move(key), TypeOf<T>());
    Watch(loading, [callback, self = loading.get()](bool) { callback(self->result.template As<T>()); });
}

}  // namespace

void LoadContentCatalogAsync(std::string key, Completion complete, Progress progress) {
    Watch(Catalogs::Load(std::move(key)), complete, progress);
}

void DownloadDependenciesAsync(std::string key, Completion complete, Progress progress) {
    Watch(Catalogs::DownloadDependencies(std::move(key)), complete, progress);
}

void LoadObjectTemplateAsync(std::string key, Delegate<void(Ref<SceneObject>)> callback) {
    LoadAsset(std::move(key), callback);
}

void LoadTextAssetAsync(std::string key, Delegate<void(Ref<TextAsset>)> callback) {
    LoadAsset(std::move(key), callback);
}

void LoadSceneAsync(std::string key, Delegate<void(SceneInstance)> callback, Progress progress) {
    const auto loading = Catalogs::LoadScene(std::move(key));
    const Completion complete = [callback, self = loading.get()](bool) { callback(self->result); };
    Watch(loading, complete, progress);
}

void UnloadSceneAsync(SceneInstance scene, Completion callback) {
    Watch(Catalogs::UnloadScene(std::move(scene)), callback);
}

}  // namespace vokri::Games_Logic::Addressable::Runtime::AddressableUtil
