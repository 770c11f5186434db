// What needs the UI, a camera or the screen.

#include <fmt/core.h>

#include "core/files/IOHelper.h"
#include "core/log/ULog.h"
#include "core/util/CTools.h"
#include "platform/base/Number.h"
#include "platform/device/Screen.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawing.h"
#include "platform/render/PostProcess.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/events/EventSystem.h"

namespace vokri::CTools {

using namespace engine;

namespace {

ClipState* Play(ClipPlayer& player, std::string_view name) {
    if (!name.empty()) {
        player.Play(name);
        return player.Find(name);
    }
    player.PlayDefault();
    return player.states.empty() ? nullptr : &player.states.front();
}

/// Draws the camera's picture once, off the screen, and writes a part of it.
void Capture(Camera& camera, int x, int y, int width, int height, const std::string& fileName) {
    const ScopedTexture target({.width = Screen::Width(), .height = Screen::Height()});
    camera.targetTexture = target.Get();
    camera.Render();
    camera.targetTexture = nullptr;

    Ref<Texture2D> picture;
    {
        const TargetScope scope(target.Get());
        picture = ReadPixels(x, y, width, height);
    }
    Destroy(picture);  // At the end of the frame, and so also when the write fails.
    IOHelper::WriteAllBytes(fileName, picture->EncodeJpeg());
}

template <class Settings>
std::shared_ptr<Settings> LoggedIfAbsent(const std::shared_ptr<Settings>& settings, std::string_view message) {
    if (!settings) Log::Info(message);
    return settings;
}

}  // namespace

bool IsPointerOverUI(Vector2 screenPosition, std::string_view selfName) {
    const std::vector<Ref<SceneObject>> hits = EventSystem::Current()->RaycastAll(screenPosition);
    return hits.size() == 1 ? hits.front()->Name() != selfName : !hits.empty();
}

bool IsInCameraView(const Ref<Camera>& camera, Vector3 position) {
    const Vector3 point = camera->WorldToViewport(position);
    return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
}

void PalyAnimWithSpeed(const Ref<ClipPlayer>& anim, std::string_view strName, float fSpeed) {
    ClipState* state = Play(*anim, strName);
    if (!state || !state->clip) {
        ULog::Log(ULog::_ERROR,
                  fmt::format("CTools:PalyAnimReverse failed: gameObject = {} AnimName = {}", anim->Name(), strName),
                  "990A00");
        return;
    }
    state->speed = fSpeed;
    state->time = fSpeed > 0 ? 0 : state->clip->length;
}

void SetScreenResolution(float fRate) {
    static int iScreenWidth = 0;
    static int iScreenHeight = 0;
    if (iScreenWidth == 0) {
        iScreenWidth = Screen::Width();
        iScreenHeight = Screen::Height();
    }
    Log::Info(fmt::format("CTools.SetScreenResolution iScreenWidth: {0}, iScreenHeight: {1}, fRate: {2}", iScreenWidth,
                          iScreenHeight, ToText(fRate)));
    if (fRate > 0 && fRate <= 1)
        Screen::SetResolution(ToInt(iScreenWidth * fRate), ToInt(iScreenHeight * fRate), Screen::IsFullScreen());
}

void CaptureScreenByRT(const Ref<Camera>& camera, const Ref<RectTransform>& rectTransform,
                       const Ref<RectTransform>& rectRoot, const std::string& fileName) {
    const float scale = DivideOrZero(Screen::Size().y, rectRoot->Size().y);
    const int width = ToInt(scale * ToInt(rectTransform->Size().x));
    const int height = ToInt(scale * ToInt(rectTransform->Size().y));
    const Vector3 center = camera->WorldToScreen(rectTransform->Position());
    Capture(*camera, ToInt(center.x - width / 2), ToInt(center.y - height / 2), width, height, fileName);
}

void CaptureScreenshotAsTexture(const Ref<Camera>& camera, const std::string& fileName) {
    Capture(*camera, 0, 0, Screen::Width(), Screen::Height(), fileName);
}

bool SaveAssetBundle2Texture(const Ref<Entity>& asset, const std::string& filePath) {
    const Ref<Texture2D> texture = asset.As<Texture2D>();
    if (texture) IOHelper::WriteAllBytes(filePath, texture->EncodeJpeg());
    return static_cast<bool>(texture);
}

std::shared_ptr<BloomSettings> GetPostProcessBloom(const Ref<PostProcessProfile>& profile) {
    return LoggedIfAbsent(profile->bloom, "Bloom为空");
}

std::shared_ptr<ColorGradingSettings> GetPostProcessColorGrading(const Ref<PostProcessProfile>& profile) {
    return LoggedIfAbsent(profile->colorGrading, "colorGrading为空");
}

std::shared_ptr<DepthOfFieldSettings> GetPostProcessDepthField(const Ref<PostProcessProfile>& profile) {
    return LoggedIfAbsent(profile->depthOfField, "depthOfField为空");
}

Ref<CameraStage> GetCameraRigComponent(const Ref<VirtualCamera>& camera, std::string_view componentName) {
    const std::optional<CameraStage::Kind> kind = CameraStage::KindNamed(componentName);
    return kind ? camera->FindStage(*kind) : nullptr;
}

}  // namespace vokri::CTools
