#include "uikit/graphics/UVAnimators.h"

#include "platform/base/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/graphics/RawImage.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void AnimatedTexture::Describe(Type<AnimatedTexture>& type) {
    type.Base<UKBehaviour>()
        .AtMostOne()
        .Field("m_fInterval", &AnimatedTexture::m_fInterval)
        .Formerly("interval")
        .Field("m_iRow", &AnimatedTexture::m_iRow)
        .Formerly("lie")
        .Field("m_iColumn", &AnimatedTexture::m_iColumn)
        .Formerly("han")
        .Field("m_iLoop", &AnimatedTexture::m_iLoop)
        .Formerly("iLoopTimes")
        .Field("isReverse", &AnimatedTexture::isReverse)
        .Method("Rest", &AnimatedTexture::Rest);
}

void AnimatedTexture::OnFirstFrame() {
    _curFrame = 0;
    _timer = Time::Now();
    if (m_iRow == 0 || m_iColumn == 0) return Log::Error("lie和han不能为0");
    if (m_iLoop < 0) return Log::Error("iLoopTimes小于0");

    _totalFrame = m_iRow * m_iColumn;
    _curFrame = isReverse ? 0 : _totalFrame;
    tex = GetComponent<RawImage>();
    rect = {0, 0, 1.0f / m_iRow, 1.0f / m_iColumn};
}

void AnimatedTexture::OnFrame() {
    if (!tex || m_iRow == 0 || m_iColumn == 0 || bPlayEnd || Time::Now() <= _timer + m_fInterval) return;
    if (Advance() && m_iLoop >= 1) bPlayEnd = --m_iLoop == 0;
    if (!bPlayEnd) ShowFrame();
}

bool AnimatedTexture::Advance() {
    const bool loopEnded = isReverse ? ++_curFrame >= _totalFrame : --_curFrame <= 0;
    if (loopEnded) _curFrame = isReverse ? 0 : _totalFrame;
    return loopEnded;
}

void AnimatedTexture::ShowFrame() {
    const int column = _curFrame % m_iRow, rowFromBottom = m_iColumn - 1 - _curFrame / m_iRow;
    rect.x = static_cast<float>(column) / m_iRow;
    rect.y = static_cast<float>(rowFromBottom) / m_iColumn;
    tex->SetUvRect(rect);
    _timer = Time::Now();
}

void UIUVScroller::Describe(Type<UIUVScroller>& type) {
    type.Base<UKBehaviour>()
        .AtMostOne()
        .Requires<RawImage>()
        .Field("m_scrollStartX", &UIUVScroller::m_scrollStartX)
        .Field("m_scrollStartY", &UIUVScroller::m_scrollStartY)
        .Field("m_scrollSpeedX", &UIUVScroller::m_scrollSpeedX)
        .Field("m_scrollSpeedY", &UIUVScroller::m_scrollSpeedY);
}

void UIUVScroller::OnFirstFrame() {
    m_rawImage = GetComponent<RawImage>();
    startTime = Time::Now();
}

void UIUVScroller::OnFrame() {
    if (!m_rawImage) return;
    const float elapsed = Time::Now() - startTime;
    Rect window = m_rawImage->UvRect();
    window.x = m_scrollStartX + elapsed * m_scrollSpeedX;
    window.y = m_scrollStartY + elapsed * m_scrollSpeedY;
    m_rawImage->SetUvRect(window);
}

}  // namespace vokri::DudoDod::UIWidgetKit
