#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

/// Diagnostic text drawn over everything else, without a canvas. A label lasts for the frame in which it is added, so
/// a component adds its labels in `OnLateFrame`. Main thread only.
namespace vokri::engine::Overlay {

struct Label {
    /// May be wrapped in "<size=N>" and "</size>".
    std::string text;
    /// In pixels from the upper-left corner. Labels without one are stacked there, one below the other.
    std::optional<Rect> area;
    Color color{1, 1, 1, 1};
};

void Add(Label label);
/// Those of the current or just finished frame, in drawing order.
const std::vector<Label>& Labels();

}  // namespace vokri::engine::Overlay
