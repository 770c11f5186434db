#pragma once

#include "platform/ui/graphics/MeshEffect.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Flips its graphic about the centre of the rectangle, also while the component is disabled.
class UIFlippable : public engine::MeshEffect {
public:
    static void Describe(engine::Type<UIFlippable>& type);

    bool horizontal() const { return m_bHorizontal; }
    void setHorizontal(bool flip);
    bool vertical() const { return m_bVeritical; }
    void setVertical(bool flip);

    void ModifyMesh(engine::MeshBuilder& mesh) override;

private:
    bool m_bHorizontal = false;
    bool m_bVeritical = false;
};

}  // namespace vokri::DudoDod::UIWidgetKit
