#pragma once

#include "platform/ui/graphics/ImageMesh.h"
#include "platform/ui/graphics/MeshEffect.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Gives any graphic made of quads, a text too, a horizontal fill by cutting its finished mesh at an upright line.
/// With any other fill method, the default included, nothing is drawn.
class UIFilled : public engine::MeshEffect {
public:
    using FillMethod = engine::FillMethod;

    static void Describe(engine::Type<UIFilled>& type);

    FillMethod fillMethod() const { return m_FillMethod; }
    /// Also goes back to origin 0.
    void setFillMethod(FillMethod method);
    /// The fraction of the rectangle's width. It is not limited.
    float fillAmount() const { return m_FillAmount; }
    void setFillAmount(float amount) { Store(m_FillAmount, amount); }
    /// Stored only.
    bool fillClockwise() const { return m_FillClockwise; }
    void setFillClockwise(bool clockwise) { Store(m_FillClockwise, clockwise); }
    /// 0 fills from the left, anything else from the right.
    int fillOrigin() const { return m_FillOrigin; }
    void setFillOrigin(int origin) { Store(m_FillOrigin, origin); }

    void ModifyMesh(engine::MeshBuilder& mesh) override;

private:
    template <class Value>
    void Store(Value& field, Value value) {
        field = value;
        MarkMeshDirty();
    }
    void FillHorizontally(engine::MeshBuilder& mesh) const;

    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
