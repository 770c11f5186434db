#pragma once

#include "core/behaviour/UKBehaviour.h"

namespace vokri::engine {
class RawImage;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Plays a sprite sheet on the raw image of its object, in scaled time and at most one cell a frame.
/// Cells count from the upper left, row by row.
class AnimatedTexture : public UKBehaviour {
public:
    static void Describe(engine::Type<AnimatedTexture>& type);

    /// Whether all loops have been played.
    bool GetPlayeStatus() const { return bPlayEnd; }
    /// Rewinds the frame index. It does not restart an animation that has ended.
    void Rest() { _curFrame = 0; }

    float m_fInterval = 0;  ///< Seconds from cell to cell.
    int m_iRow = 0;         ///< The cells in a row.
    int m_iColumn = 0;      ///< The cells in a column.
    int m_iLoop = 0;        ///< Loops left to play; 0 plays for ever.
    /// True plays the cells forwards. False plays them backwards, and then shows the first through the place just
    /// below the sheet, which takes a texture that repeats.
    bool isReverse = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Moves to the next frame, and says whether that ended a loop.
    bool Advance();
    void ShowFrame();

    int _curFrame = 0;
    int _totalFrame = 0;
    float _timer = 0;  ///< When the picture last changed.
    bool bPlayEnd = false;
    Rect rect;
    Ref<engine::RawImage> tex;  ///< Stays empty when the settings are refused.
};

/// Moves the UV rectangle of the raw image on its object at a constant speed, in scaled time.
class UIUVScroller : public UKBehaviour {
public:
    static void Describe(engine::Type<UIUVScroller>& type);

    float m_scrollStartX = 0, m_scrollStartY = 0;
    float m_scrollSpeedX = 0, m_scrollSpeedY = 0;  ///< Texture sizes a second.

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<engine::RawImage> m_rawImage;
    float startTime = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
