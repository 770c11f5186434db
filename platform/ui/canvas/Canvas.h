#pragma once

#include "platform/ui/canvas/RectTransform.h"

namespace vokri::engine {

class Camera;

enum class CanvasMode {
    Overlay,  ///< Covers the screen, above all else; world units are screen pixels.
    Camera,   ///< Covers the view of a camera, at a distance. Without a camera it is an overlay.
    World,    ///< Stays where it is put.
};

/// Vertex data beyond position, colour and the first UV that a canvas's shaders read, as bits.
enum VertexChannels : uint32_t { kUv1Channel = 1, kUv2Channel = 2, kUv3Channel = 4 };

/// Draws the graphics at and below its object, in pre-order. A canvas inside another shares the mode, camera and
/// scale of the outermost one, the root, and draws in its place in the tree unless it overrides the sorting.
/// A disabled canvas hides its subtree.
class Canvas : public Component {
public:
    static void Describe(Type<Canvas>& type);

    /// The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    /// The nearest active and enabled canvas at or above `place`.
    static Ref<Canvas> Above(const Ref<Transform>& place);

    /// Itself when there is no canvas above.
    Ref<Canvas> Root() const;
    bool IsRoot() const { return Root() == this; }

    // These read the root's values.
    CanvasMode Mode() const;
    void SetMode(CanvasMode mode);
    Ref<Camera> GetCamera() const;
    void SetCamera(const Ref<Camera>& camera);
    /// Screen pixels per unit.
    float ScaleFactor() const;
    /// Resizes a root at once. Ignores a factor that is not above 0; an enabled scaler overrules any.
    void SetScaleFactor(float factor);
    /// A sprite with this many pixels per unit draws one pixel to a canvas unit.
    float ReferencePixelsPerUnit() const;

    /// What converts between this canvas and the screen: none for an overlay, and the main camera for a world canvas
    /// that names no other.
    Ref<Camera> EventCamera() const;

    /// Higher orders draw later. It counts only where `SortsItself` holds.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverridesSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool override) { m_overrideSorting = override; }
    bool SortsItself() const { return m_overrideSorting || IsRoot(); }

    uint32_t ExtraChannels() const { return m_extraChannels; }
    void SetExtraChannels(uint32_t channels) { m_extraChannels = channels; }

    /// Gives a root that follows the screen its scale, size and pose. Every rebuild does this.
    void FitToScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    void StoreScaleFactor(float factor);
    void Announce();

    CanvasMode m_mode = CanvasMode::Overlay;
    Ref<Camera> m_camera;
    float m_planeDistance = 100;
    float m_scaleFactor = 1;
    float m_referencePixelsPerUnit = 100;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    uint32_t m_extraChannels = 0;
};

}  // namespace vokri::engine
