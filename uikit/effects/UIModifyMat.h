#pragma once

#include "core/behaviour/UKBehaviour.h"

namespace vokri::engine {
class Material;
}

namespace vokri::DudoDod::UIWidgetKit {

/// On its first frame, gives one material to the graphics at and below its object.
class UIModifyMat : public UKBehaviour {
public:
    static void Describe(engine::Type<UIModifyMat>& type);

    Ref<engine::Material> material;
    /// Whether inactive objects get it too. Active descendants always do.
    bool bIncludeChild = false;

protected:
    void OnFirstFrame() override;
};

/// Keeps `UIModifyMat` off the graphic of its object.
class UIModifyMatExclude : public UKBehaviour {};

}  // namespace vokri::DudoDod::UIWidgetKit
