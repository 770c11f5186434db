#pragma once

#include <memory>
#include <vector>

#include "platform/base/Event.h"
#include "platform/render/Volumes.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {

class Camera;

/// Tests spheres against the view of a camera each time a frame is drawn. A sphere is not visible before its first
/// test, and nothing is tested without a camera. Main thread only.
class CullingGroup {
public:
    static std::shared_ptr<CullingGroup> Create();
    ~CullingGroup();

    Ref<Camera> camera;
    /// Shared with the owner, who moves them in place.
    std::shared_ptr<std::vector<Sphere>> spheres;
    bool enabled = true;
    /// The sphere's index, and whether it is now visible.
    Event<size_t, bool> visibilityChanged;

    bool IsVisible(size_t index) const { return index < m_visible.size() && m_visible[index]; }

private:
    CullingGroup() = default;

    void Evaluate();

    std::vector<bool> m_visible;
    ListenerToken m_frameListener = ListenerToken::None;
};

}  // namespace vokri::engine
