#include "uikit/tweens/UITweenSize.h"

#include "platform/device/Application.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UITweenSize::Describe(Type<UITweenSize>& type) {
    type.Base<UITweener>()
        .Field("from", &UITweenSize::from)
        .Field("to", &UITweenSize::to)
        .Field("mScaleSize", &UITweenSize::mScaleSize)
        .Field("mScaleFrom", &UITweenSize::mScaleFrom)
        .Field("mScaleTo", &UITweenSize::mScaleTo);
}

Ref<UITweenSize> UITweenSize::Begin(const Ref<SceneObject>& go, float duration, Vector2 size) {
    const Ref<UITweenSize> tween = Tweener::Begin<UITweenSize>(go, duration);
    tween->from = tween->Size();
    tween->to = size;
    tween->PlayForward();
    return tween;
}

Vector2 UITweenSize::start() {
    if (!Application::Get().isPlaying) m_v2StartSize = Size();
    return m_v2StartSize;
}

void UITweenSize::setScale(bool scale) {
    if (scale == mScaleSize) return;
    mScaleSize = scale;
    if (scale) {
        mScaleFrom = from / start();
        mScaleTo = to / start();
    } else {
        setScaleFrom(mScaleFrom);
        setScaleTo(mScaleTo);
    }
}

void UITweenSize::setScaleFrom(Vector2 multiple) {
    mScaleFrom = multiple;
    from = multiple * start();
}

void UITweenSize::setScaleTo(Vector2 multiple) {
    mScaleTo = multiple;
    to = multiple * start();
}

void UITweenSize::Resize(Vector2 size) {
    for (const int axis : {0, 1}) cacheRectTransform()->SetSizeAlong(axis, size[axis]);
}

}  // namespace vokri::DudoDod::UIWidgetKit
