#include "uikit/graphics/UITiledRawImage.h"

#include "platform/content/Texture.h"
#include "platform/ui/canvas/Canvas.h"
#include "uikit/graphics/ImageMeshes.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UITiledRawImage::Describe(Type<UITiledRawImage>& type) {
    type.Base<RawImage>().Method("SetUVRect", &UITiledRawImage::SetUVRect);
}

void UITiledRawImage::SetUVRect() {
    const Ref<Canvas> canvas = GetCanvas();
    if (!canvas || !GetTexture()) return;
    const Vector2 repeats = FractionOf(GetRectTransform()->SizeDelta() * canvas->ScaleFactor(), GetTexture()->Size());
    SetUvRect({0, 0, repeats.x, repeats.y});
}

// The size that content gives is in place before the component could hear of it.
void UITiledRawImage::OnEnable() {
    RawImage::OnEnable();
    SetUVRect();
}

void UITiledRawImage::OnRectResized() {
    RawImage::OnRectResized();
    SetUVRect();
}

}  // namespace vokri::DudoDod::UIWidgetKit
