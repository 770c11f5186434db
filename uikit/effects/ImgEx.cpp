/*
 * Copies the image's material at creation and writes sprite and screen data into the copy. Feed
 * then runs every frame, but each half compares with what it last fed and sets the material only
 * after a change. The copy is destroyed with the component.
 */
#include "uikit/effects/ImgEx.h"

#include "platform/content/Sprite.h"
#include "platform/device/Screen.h"
#include "platform/render/Material.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/graphics/Image.h"
#include "uikit/graphics/ImageMeshes.h"

namespace vokri::Common::Extensions {
using namespace engine;
using DudoDod::UIWidgetKit::FractionOf;

void ImgEx::Describe(Type<ImgEx>& type) {
    type.Base<Component>()
        .Field("sendAtlasUvData", &ImgEx::sendAtlasUvData)
        .Field("sendScreenPosData", &ImgEx::sendScreenPosData);
}

void ImgEx::OnCreate() {
    img = GetComponent<Image>();
    if (!img) return;
    // Values set on the original material would reach every image that shares it.
    instanceMat = img->GetMaterial()->Copy();
    img->SetMaterial(instanceMat);
    Feed();
}

void ImgEx::OnDestroy() {
    DestroyImmediate(instanceMat);
}

void ImgEx::Feed() {
    if (!img) return;
    if (sendAtlasUvData) FeedAtlasData();
    if (sendScreenPosData) FeedScreenPosition();
}

void ImgEx::FeedAtlasData() {
    const Ref<Sprite> shown = img->GetSprite();
    // The sprite is remembered only once it has a texture, so one without is tried again in the
    // next frame.
    if (shown == sprite || !shown || !shown->GetTexture()) return;
    sprite = shown;
    rect = sprite->OuterUv();
    const Vector2 size = sprite->GetRect().Size();
    const Vector4 margins = sprite->Margins();
    // The margins are left, bottom, right and top, so x and z reduce the width, y and w the
    // height. A sprite of 100 by 80 with margins (10, 4, 15, 4) keeps 75 by 72, which gives 0.75
    // and 0.9.
    scale = {FractionOf(size - Vector2(margins.x + margins.z, margins.y + margins.w), size), 0, 0};
    img->GetMaterial()->SetVector("_ImgExRect", rect);
    img->GetMaterial()->SetVector("_ImgExScale", scale);
}

void ImgEx::FeedScreenPosition() {
    const Vector3 position = GetTransform()->Position();
    // An empty worldPos equals no position, so the first call always gets past this test.
    if (position == worldPos) return;
    const Ref<Canvas> canvas = img->GetCanvas();
    // A world canvas cannot be projected without its camera. Returning before worldPos is stored
    // makes the next frame try again.
    if (!canvas || (canvas->Mode() == CanvasMode::World && !canvas->EventCamera())) return;
    worldPos = position;
    screenPos = {FractionOf(RectUtility::WorldToScreen(position, canvas->EventCamera()), Screen::Size()), 0, 0};
    img->GetMaterial()->SetVector("_ImgExScreenPos", screenPos);
}

}  // namespace vokri::Common::Extensions
