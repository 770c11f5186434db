#pragma once

#include "platform/scene/SceneMember.h"

namespace vokri::engine {

/// The `T` on the owner's object, searched for only while `cache` tests false.
template <class T>
const Ref<T>& CachedComponent(const SceneMember& owner, Ref<T>& cache) {
    if (!cache) cache = owner.GetComponent<T>();
    return cache;
}

/// The same for the nearest `T` on the owner's object or above it, active or not.
template <class T>
const Ref<T>& CachedComponentInParent(const SceneMember& owner, Ref<T>& cache) {
    if (!cache) cache = owner.GetComponentInParent<T>(Inactive::Include);
    return cache;
}

}  // namespace vokri::engine
