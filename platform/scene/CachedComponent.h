#pragma once

#include "platform/scene/SceneMember.h"

namespace vokri::engine {

/// The `T` on the owner's object, searched for only while `cache` tests false.
template <class T>
const Ref<T>& CachedComponent(const SceneMember& owner, Ref<T>& cache) {
    if (!cache) cache = owner.GetComponent<T>();
    return cache;
}

}  // namespace vokri::engine
