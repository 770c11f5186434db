/*
 * Empties the content caches and only then loads a start scene, which therefore begins without
 * cached content. The two components differ in the scene they name.
 */
#include "startup/entry/RestartScene.h"

#include "core/content/AssetUtilU5.h"
#include "core/content/GCConf.h"
#include "platform/scene/World.h"

namespace vokri::GameBase {
namespace {

void ForgetContentAndLoad(std::string scene) {
    GCConf::CleanCacheAll();
    AssetUtilU5::CleanCache(false);
    AssetUtilU5::Clean(false);
    engine::World::Get().LoadScene(std::move(scene));
}

}  // namespace

void RestartScene::OnCreate() {
    ForgetContentAndLoad("StartUpScene");
}

void RestartSceneMin::OnCreate() {
    ForgetContentAndLoad("StartUpSceneMin");
}

}  // namespace vokri::GameBase
