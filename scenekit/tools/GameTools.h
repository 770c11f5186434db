#pragma once

#include "platform/scene/SceneObject.h"

namespace vokri::engine {
class Camera;
class Canvas;
class ClipPlayer;
class ParticleSystem;
class Text;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// Small tests, searches and switches for the game logic. Angles are in degrees. What takes a handle belongs to the
/// main thread, and throws `NullReferenceError` when the handle tests false.
class GameTools {
public:
    using ObjectRef = const Ref<engine::SceneObject>&;
    using TransformRef = const Ref<engine::Transform>&;
    using ParticleSystems = std::vector<Ref<engine::ParticleSystem>>;

    GameTools() = delete;

    /// Whether one points strictly to the left and the other strictly to the right.
    static bool IsContrastX(Vector3 dir1, Vector3 dir2);
    static float DistanceBetweenTwoPoints(float x1, float y1, float x2, float y2);
    /// To the endless line through points 1 and 2; not finite when those are equal.
    static float DistanceFromPointToLine(float x, float y, float x1, float y1, float x2, float y2);
    /// Point 0 is the rectangle's centre, and points 1 and 2 are the middles of two adjacent sides. Touching counts.
    static bool IsCircleIntersectRectangle(float x, float y, float r, float x0, float y0, float x1, float y1, float x2,
                                           float y2);
    /// The point of a circle in the x-y plane, counted from +y towards +x.
    static Vector3 GetUAnglePos(float angle, float radius);
    /// The angle between +z and the line of sight, height included. It is positive only towards +x, so straight ahead
    /// is -0 and straight behind -180.
    static float GetPositionAngle(TransformRef from, TransformRef to);
    /// `offer` is a margin, as a fraction of the viewport.
    static bool IsInView(Vector3 worldPos, const Ref<engine::Camera>& camera, float offer);

    static float DistanceTrans(TransformRef source, TransformRef target);
    static float DistanceLocal(TransformRef source, TransformRef target);
    static float DistanceTransPos(TransformRef source, Vector3 pos);
    static float DistanceTransFloats(TransformRef source, float x, float y, float z);

    /// The first descendant with that name, depth first.
    static Ref<engine::Transform> FindChild(TransformRef parent, std::string_view name);
    /// The nearest working canvas at or above the object.
    static Ref<engine::Canvas> FindCanvas(ObjectRef go, bool includeInactive);
    static void SetAnimEnabled(const Ref<engine::ClipPlayer>& anim, bool enabled);

    /// Shows or hides the object of every system at or below `obj`, and returns the systems.
    static ParticleSystems GetActParticleSystems(ObjectRef obj, bool isActive);

    // These four pass over the systems of hidden objects.

    /// Sets whether they loop, and returns them.
    static ParticleSystems GetLoopParticleSystems(TransformRef trans, bool isLoop);
    static void PlayParticleSystems(TransformRef trans, bool bPlay);
    static void PlayParticleSystems(ObjectRef obj, bool bPlay);
    /// Turns new particles against the yaw of `parent`, or of `euler` without one. Only for systems that simulate in
    /// the world and rotate about separate axes.
    static void SetObjectParticleEuler(ObjectRef obj, TransformRef parent, Vector3 euler);
    /// Multiplies the start size and plays the systems afresh.
    static void ScaleShurikenSystems(ObjectRef obj, float scaleFactor);

    /// Unwraps the colour, bold, size and "<i=...>" spans that close within their line. Of nested spans of one kind
    /// the outer closing tag stays.
    static std::string GetNoneRichText(std::string_view sContent);
    /// In pixels, in the text's font and size. Markup is left out when both the caller and the text support it.
    static float GetCharacterWidthInText(const Ref<engine::Text>& text, std::string_view sContent,
                                         bool bSupportRichText);
};

}  // namespace vokri::GameBase::GameTools
