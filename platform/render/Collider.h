#pragma once

#include "platform/render/LayerMask.h"
#include "platform/render/Volumes.h"
#include "platform/scene/Component.h"

namespace vokri::engine {

/// A solid shape that rays can hit while it is enabled.
class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);

    Vector3 center;  ///< In the object's space.

    virtual Bounds WorldBounds() const = 0;
    /// How far along a ray with a direction of length 1 it is entered. A ray that starts inside does not hit.
    virtual std::optional<float> DistanceAlong(const Ray& ray) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

    Vector3 size{1, 1, 1};

    Bounds WorldBounds() const override;
    std::optional<float> DistanceAlong(const Ray& ray) const override;
};

/// Stays round under any scale: the largest axis counts.
class SphereCollider : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);

    float radius = 0.5f;

    Bounds WorldBounds() const override;
    std::optional<float> DistanceAlong(const Ray& ray) const override;

private:
    Sphere InWorld() const;
};

/// Implemented by a component that wants to know when the primary button or a touch goes down on the collider of its
/// object, as seen through the topmost camera that shows any collider there.
class PressListener {
public:
    virtual void OnPressed() = 0;

protected:
    ~PressListener() = default;
};

struct RayHit {
    Ref<Collider> collider;
    Vector3 point;
    float distance = 0;
};

/// Every layer but number 2, which is kept for what rays should pass through.
inline constexpr LayerMask kRayLayers{~Layers::Bit(2)};

/// The nearest hit. The ray's direction may have any length but 0.
std::optional<RayHit> CastRay(const Ray& ray, float maxDistance = kInfinity, LayerMask layers = kRayLayers);
/// Every hit, nearest first.
std::vector<RayHit> CastRayThrough(const Ray& ray, float maxDistance = kInfinity, LayerMask layers = kRayLayers);

}  // namespace vokri::engine
