/*
 * Tweens the anchored position as a whole or along one axis. The axis versions take a full vector
 * as their target, but on each write replace just their own component in the current position.
 * That lets an x tween and a y tween run on one element together.
 */
#include "uikit/tweens/UITweenAnchorPosition.h"

#include <stdexcept>

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

Ref<UITweenAnchorPosition> UITweenAnchorPosition::Begin(const Ref<SceneObject>& go, float duration, Vector2 pos) {
    return Launch<UITweenAnchorPosition>(go, duration, pos);
}

void UITweenAnchorPositionAxis::Describe(Type<UITweenAnchorPositionAxis>& type) {
    type.Base<UITweenAnchorPosition>().Field("m_iAxis", &UITweenAnchorPositionAxis::m_iAxis);
}

Ref<UITweenAnchorPositionAxis> UITweenAnchorPositionAxis::Begin(const Ref<SceneObject>& go, Vector2 pos, int axis,
                                                                float duration) {
    const Ref<UITweenAnchorPositionAxis> tween = Aim<UITweenAnchorPositionAxis>(go, duration, pos);
    // Set before playing, because each write asks for the axis.
    tween->setAxis(axis);
    tween->PlayForward();
    return tween;
}

void UITweenAnchorPositionAxis::setValue(Vector2 value) {
    const int along = axis();
    if (along != 0 && along != 1) throw std::out_of_range("The axis of an anchored position is 0 or 1");
    // At (5, 7), writing (20, 99) along axis 0 gives (20, 7).
    Vector2 position = cacheRectTransform()->AnchoredPosition();
    position[along] = value[along];
    UITweenAnchorPosition::setValue(position);
}

Ref<UITweenAnchorPositionX> UITweenAnchorPositionX::Begin(const Ref<SceneObject>& go, Vector2 pos, float duration) {
    return Launch<UITweenAnchorPositionX>(go, duration, pos);
}

Ref<UITweenAnchorPositionY> UITweenAnchorPositionY::Begin(const Ref<SceneObject>& go, Vector2 pos, float duration) {
    return Launch<UITweenAnchorPositionY>(go, duration, pos);
}

}  // namespace vokri::DudoDod::UIWidgetKit
