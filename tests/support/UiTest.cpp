/*
 * Turns gestures into injected input and steps the world so that the event system handles them.
 * Press stores the finger's position, MoveBy shifts it and Release lets go there, so a gesture has
 * to start with a press. Click, Drag and Fling are built from these three steps, each of which
 * runs one frame.
 */
#include "tests/support/UiTest.h"

#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::test {

using namespace engine;

ScreenPoint::ScreenPoint(const SceneMember& member) {
    // A pending layout change would otherwise leave the centre at its old place.
    Rebuilds::Flush();
    Vector2::operator=(RectUtility::CenterOnScreen(*member.GetTransform().Cast<RectTransform>()));
}

UiTest::UiTest()
    : root(RectTransform::Create("Canvas")),
      canvas(root->AddComponent<Canvas>()),
      events(Make<EventSystem>("EventSystem")) {
    Rebuilds::Flush();
}

Ref<RectTransform> UiTest::MakeRect(std::string name, Vector2 size, const Ref<Transform>& parent) {
    const Ref<RectTransform> rect = RectTransform::Create(std::move(name), parent ? parent : Ref<Transform>(root));
    rect->SetSizeDelta(size);
    return rect;
}

Ref<RectTransform> UiTest::MakePanel(std::string name, Vector2 size, const Ref<Transform>& parent) {
    const Ref<RectTransform> rect = MakeRect(std::move(name), size, parent);
    rect->AddComponent<MaskableGraphic>();
    return rect;
}

void UiTest::Press(ScreenPoint point) {
    m_finger = point;
    Input::InjectTouch(0, TouchPhase::Began, m_finger);
    Frames(1);
}

void UiTest::MoveBy(Vector2 offset) {
    m_finger += offset;
    Input::InjectTouch(0, TouchPhase::Moved, m_finger);
    Frames(1);
}

void UiTest::Release() {
    Input::InjectTouch(0, TouchPhase::Ended, m_finger);
    Frames(1);
}

void UiTest::Click(ScreenPoint point) {
    Press(point);
    Release();
}

void UiTest::BeginDrag(ScreenPoint from, Vector2 direction) {
    Press(from);
    // One pixel past the threshold: a threshold of 10 gives a move of 11. Drag and Fling add their
    // whole offset on top of it.
    MoveBy(Normalized(direction) * (events->dragThreshold + 1));
}

void UiTest::Drag(ScreenPoint from, Vector2 offset) {
    BeginDrag(from, offset);
    MoveBy(offset);
    // The speed of a drag is forgotten within a tenth of a second.
    Frames(1, 0.2f);
    Release();
}

void UiTest::Fling(ScreenPoint from, Vector2 offset) {
    BeginDrag(from, offset);
    for (int i = 0; i < 5; ++i) MoveBy(offset / 5.0f);
    Release();
}

void UiTest::Hover(ScreenPoint point) {
    Input::InjectMouseMove(point);
    Frames(1);
}

void UiTest::TurnWheel(ScreenPoint point, Vector2 notches) {
    // The wheel goes in first because Hover runs the frame, so that both events meet in it.
    Input::InjectWheel(notches);
    Hover(point);
}

void UiTest::TypeText(std::string text) {
    Input::InjectText(std::move(text));
    Frames(1);
}

void UiTest::PressKey(Key key) {
    Input::InjectKey(key);
    Frames(1);
}

}  // namespace vokri::test
