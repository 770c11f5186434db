#pragma once

#include "platform/ui/graphics/RawImage.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A raw image whose four corners are each moved by an offset of their own, in local units.
class UISkewRawImage : public engine::RawImage {
public:
    static void Describe(engine::Type<UISkewRawImage>& type);

    Vector3 offsetLeftBottom() const { return m_v3OffsetLeftBottom; }
    void setOffsetLeftBottom(Vector3 offset) { ChangeOffset(m_v3OffsetLeftBottom, offset); }
    Vector3 offsetRightBottom() const { return m_v3OffsetRightBottom; }
    void setOffsetRightBottom(Vector3 offset) { ChangeOffset(m_v3OffsetRightBottom, offset); }
    Vector3 offsetLeftTop() const { return m_v3OffsetLeftTop; }
    void setOffsetLeftTop(Vector3 offset) { ChangeOffset(m_v3OffsetLeftTop, offset); }
    Vector3 OffsetRightTop() const { return m_v3OffsetRightTop; }
    void SetOffsetRightTop(Vector3 offset) { ChangeOffset(m_v3OffsetRightTop, offset); }

    /// Clockwise from the lower left; any index beyond 0 to 2 is the lower right.
    Vector3 GetOffsetVector(int vertex) const;

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override;

private:
    void ChangeOffset(Vector3& field, Vector3 offset);

    Vector3 m_v3OffsetLeftBottom{0};
    Vector3 m_v3OffsetRightBottom{0};
    Vector3 m_v3OffsetLeftTop{0};
    Vector3 m_v3OffsetRightTop{0};
};

}  // namespace vokri::DudoDod::UIWidgetKit
