/*
 * Keeps a single list of labels, which the first call in a new frame empties, whether it adds or
 * reads; a returned reference sees that change too.
 */
#include "platform/device/Overlay.h"

#include <utility>

#include "platform/scene/Time.h"

namespace vokri::engine::Overlay {
namespace {

std::vector<Label>& ThisFrame() {
    static std::vector<Label> labels;
    static int64_t frame = 0;
    if (std::exchange(frame, Time::FrameCount()) != Time::FrameCount()) labels.clear();
    return labels;
}

}  // namespace

void Add(Label label) {
    ThisFrame().push_back(std::move(label));
}

const std::vector<Label>& Labels() {
    return ThisFrame();
}

}  // namespace vokri::engine::Overlay
