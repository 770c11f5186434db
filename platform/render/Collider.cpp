/*
 * Finds the enabled colliders that a ray enters and passes presses to the components beside the
 * one that was hit. Colliders join a shared list when enabled and leave it when disabled. Both ray
 * casts walk that list, filter by layer and ask the shape for its distance. The first use of the
 * list also registers the press delivery in the input phase, which casts a ray through the cameras
 * that draw to the screen.
 */
#include "platform/render/Collider.h"

#include <algorithm>
#include <ranges>

#include <glm/common.hpp>

#include "platform/device/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

void DeliverPress() {
    if (!Input::MouseWentDown()) return;
    const std::vector<Ref<Camera>> cameras = Camera::All();
    // The camera drawn last lies on top, so it is asked first. The first one with a hit ends the
    // search, even if nothing on that object listens.
    for (const Ref<Camera>& camera : std::views::reverse(cameras)) {
        if (camera->targetTexture) continue;
        const LayerMask layers{camera->cullingMask.bits & kRayLayers.bits};
        const auto hit = CastRay(camera->ScreenPointToRay(Input::MousePosition()), camera->farClip, layers);
        if (!hit) continue;
        // The ray cast is over by now, so a listener may enable or disable colliders without
        // disturbing a walk through the list.
        for (const Ref<PressListener>& listener : hit->collider->GetComponents<PressListener>())
            if (listener) Guarded([&] { listener->OnPressed(); });
        return;
    }
}

std::vector<Collider*>& EnabledColliders() {
    static auto& colliders = []() -> std::vector<Collider*>& {
        World::Get().At(Phase::Input).Add(DeliverPress);
        return *new std::vector<Collider*>();
    }();
    return colliders;
}

template <class Visit>
void ForEachHit(Ray ray, float maxDistance, LayerMask layers, Visit visit) {
    // The shapes need a direction of length 1, which also makes their distances comparable with
    // `maxDistance`. A direction without length stays zero and hits nothing.
    ray.direction = Normalized(ray.direction);
    if (ray.direction == Vector3()) return;
    for (Collider* collider : EnabledColliders()) {
        if (!layers.Contains(collider->Object()->Layer())) continue;
        const std::optional<float> distance = collider->DistanceAlong(ray);
        if (distance && *distance <= maxDistance) visit(RayHit{collider, ray.PointAt(*distance), *distance});
    }
}

}  // namespace

void Collider::Describe(Type<Collider>& type) {
    type.Base<Component>().Field("center", &Collider::center);
}

void Collider::OnEnable() {
    EnabledColliders().push_back(this);
}

void Collider::OnDisable() {
    std::erase(EnabledColliders(), this);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::size);
}

Bounds BoxCollider::WorldBounds() const {
    return TransformBounds(GetTransform()->LocalToWorld(), Bounds::FromCenterSize(center, size));
}

std::optional<float> BoxCollider::DistanceAlong(const Ray& ray) const {
    // Along the box's own axes but at the world's scale, where distances hold and a flat box is no special case.
    const Ref<Transform> transform = GetTransform();
    const Vector3 origin = transform->InverseTransformDirection(ray.origin - transform->TransformPoint(center));
    const Vector3 direction = transform->InverseTransformDirection(ray.direction);
    // The absolute value keeps a mirrored object's extents positive, which the choice of faces
    // below relies on.
    const Vector3 extents = glm::abs(size * transform->WorldScale()) * 0.5f;

    float enter = -kInfinity, leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces never crosses them, and dividing by 0 must be avoided:
        // it misses if it runs outside them, otherwise the other axes decide.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > extents[axis]) return std::nullopt;
            continue;
        }
        // Picks the face that the ray leaves through. With extent 1, origin 5 and direction -1,
        // `facing` is -1, so it enters at 4 and leaves at 6.
        const float facing = Sign(direction[axis]) * extents[axis];
        enter = std::max(enter, (-facing - origin[axis]) / direction[axis]);
        leave = std::min(leave, (facing - origin[axis]) / direction[axis]);
    }
    // The ray is inside the box only while it is between all pairs of faces. Equality admits a
    // flat box; a negative entry means that the ray starts inside or past it.
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

Sphere SphereCollider::InWorld() const {
    const Vector3 scale = glm::abs(GetTransform()->WorldScale());
    return {GetTransform()->TransformPoint(center), std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

Bounds SphereCollider::WorldBounds() const {
    const Sphere sphere = InWorld();
    return {sphere.center, Vector3(sphere.radius)};
}

std::optional<float> SphereCollider::DistanceAlong(const Ray& ray) const {
    const Sphere sphere = InWorld();
    const float closest = glm::dot(sphere.center - ray.origin, ray.direction);
    const Vector3 miss = sphere.center - ray.PointAt(closest);
    // Pythagoras: with radius 5 and a miss of 3, half the chord is 4, so a closest point at 10
    // gives an entry at 6.
    const float halfChordSquared = sphere.radius * sphere.radius - glm::dot(miss, miss);
    if (halfChordSquared < 0) return std::nullopt;
    const float enter = closest - std::sqrt(halfChordSquared);
    return enter >= 0 ? std::optional(enter) : std::nullopt;
}

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, LayerMask layers) {
    std::optional<RayHit> nearest;
    ForEachHit(ray, maxDistance, layers, [&](const RayHit& hit) {
        // On a tie the collider that was enabled earlier stays.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<RayHit> CastRayThrough(const Ray& ray, float maxDistance, LayerMask layers) {
    std::vector<RayHit> hits;
    ForEachHit(ray, maxDistance, layers, [&](const RayHit& hit) { hits.push_back(hit); });
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

}  // namespace vokri::engine
