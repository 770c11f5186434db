#include "scenekit/tools/SceneScripts.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/base/Log.h"
#include "platform/device/Host.h"
#include "platform/scene/World.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr int kBackdropPieces = 3;

/// Takes a copy, because the scripts of a hidden object may change the list.
void HideAll(std::vector<Ref<SceneObject>> objects) {
    for (const Ref<SceneObject>& object : objects)
        if (object) object->SetActive(false);
}

}  // namespace

void Performance::Describe(Type<Performance>& type) {
    type.Base<Component>()
        .Field("highEffects", &Performance::highEffects)
        .Field("midEffects", &Performance::midEffects);
}

void Performance::OnEnable() {
    if (level == QualityLevel::LOW || level == QualityLevel::MID) HideHighEffect();
    if (level == QualityLevel::LOW) HideMidEffect();
}

void Performance::HideHighEffect() {
    HideAll(highEffects);
}

void Performance::HideMidEffect() {
    HideAll(midEffects);
}

void HideSplash::Hide() {
    Log::Info("HideSplash准备隐藏HostSplashSDK的自定义logo");
    HostObject{"com.trisk.HostSplashSDK"}.Call<HostObject>("getInstance").Call("onHideSplash");
}

void SceneMove::Describe(Type<SceneMove>& type) {
    type.Base<Component>()
        .Field("scene", &SceneMove::scene)
        .Field("depth", &SceneMove::depth)
        .Field("speed", &SceneMove::speed);
}

void SceneMove::OnFirstFrame() {
    if (!scene) return;
    if (PieceLeadsBack()) {
        return Log::Error(
            fmt::format("SceneMove on {}: its piece {} would be copied with this SceneMove in it, and each "
                        "copy would copy itself again; nothing is copied",
                        Object()->Path(), scene->Path()));
    }
    const Ref<Transform> piece = scene->GetTransform();
    objs = {piece};
    for (int i = 1; i < kBackdropPieces; ++i) {
        const Ref<Transform> copy = Instantiate(scene, piece->Parent())->GetTransform();
        copy->SetLocalScale({1, 1, 1});
        copy->SetLocalPosition(piece->LocalPosition() - kForward * (static_cast<float>(depth) * i));
        objs.push_back(copy);
    }
}

// A copy of a piece copies the backdrops inside it in its first frame, which is the same frame. Whether their pieces
// in turn hold this backdrop (the piece is this object or an ancestor, or two backdrops copy each other) decides
// whether that ever ends.
bool SceneMove::PieceLeadsBack() const {
    std::vector<Ref<SceneObject>> pieces{scene};
    std::unordered_set<EntityId> seen;
    while (!pieces.empty()) {
        const Ref<SceneObject> piece = pieces.back();
        pieces.pop_back();
        for (const Ref<SceneMove>& backdrop : piece->GetComponentsInChildren<SceneMove>(Inactive::Include)) {
            if (backdrop == this) return true;
            if (backdrop->scene && seen.insert(backdrop.Id()).second) pieces.push_back(backdrop->scene);
        }
    }
    return false;
}

void SceneMove::OnFrame() {
    std::erase(objs, nullptr);
    if (objs.empty()) return;

    const auto length = static_cast<float>(depth);
    float distance = speed * Time::Delta();
    // A whole lap brings every piece back to its place, so dropping laps bounds the work at any speed.
    if (length > 0 && distance > 0) distance = std::fmod(distance, length * objs.size());
    for (const Ref<Transform>& piece : objs) piece->SetLocalPosition(piece->LocalPosition() + kForward * distance);

    fMoveLength += distance;
    while (length > 0 && fMoveLength > length) {
        fMoveLength -= length;
        objs.front()->SetLocalPosition(objs.back()->LocalPosition() - kForward * length);
        std::ranges::rotate(objs, objs.begin() + 1);
    }
}

}  // namespace vokri::GameBase::GameTools
