#pragma once

#include "platform/ui/graphics/MeshEffect.h"

namespace vokri::engine {
class Mesh;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Replaces the colours of its graphic's mesh, alpha included, by a gradient. A second pair of colours gives the
/// disabled look.
class UIGradient : public engine::MeshEffect {
public:
    enum class Direction : int32_t { vertical, horizontal };

    static void Describe(engine::Type<UIGradient>& type);

    // "Top" is the colour at the largest coordinate. Once the current colours have been read or drawn, a new one
    // counts from the next `SetEnableStatus`.
    Color32 TopColor() const { return m_colorTop; }
    void SetTopColor(Color32 color) { m_colorTop = color; }
    Color32 BottomColor() const { return m_colorBottom; }
    void SetBottomColor(Color32 color) { m_colorBottom = color; }
    Color32 DisableTopColor() const { return m_colorDisableTop; }
    void SetDisableTopColor(Color32 color) { m_colorDisableTop = color; }
    Color32 DisableBottomColor() const { return m_colorDisableBottom; }
    void SetDisableBottomColor(Color32 color) { m_colorDisableBottom = color; }

    Color32 CurrentTopColor() { return Initialized().currentTopColor; }
    Color32 CurrentBottomColor() { return Initialized().currentBottomColor; }

    Direction direction() { return Initialized().m_direction; }
    /// Shows at the next rebuild.
    void setDirection(Direction direction) { m_direction = direction; }

    /// Chooses the look and works out the current colours anew. A change of look deactivates and reactivates the
    /// object, unless that is itself inactive.
    void SetEnableStatus(bool enable);

    void ModifyMesh(engine::MeshBuilder& mesh) override;
    void ModifyMesh(engine::Mesh& mesh);

private:
    UIGradient& Initialized();
    void updateColorStatus();
    Color32 DisabledLookOf(Color32 color) const;
    template <class Vertices, class PositionOf>
    std::vector<Color32> ColorsFor(const Vertices& vertices, PositionOf positionOf);

    Color32 m_colorTop{255, 255, 255, 255};
    Color32 m_colorBottom{0, 0, 0, 255};
    Color32 m_colorDisableTop{128, 128, 128, 128};
    Color32 m_colorDisableBottom{0, 0, 0, 255};
    Direction m_direction = Direction::vertical;
    bool m_bUseRatio = true;  ///< The disabled colours are blended up from black, by `m_fRratio`.
    float m_fRratio = 0.5f;

    Color32 currentTopColor;
    Color32 currentBottomColor;
    bool enablestatus = true;
    bool inited = false;
};

}  // namespace vokri::DudoDod::UIWidgetKit
