#pragma once

#include "platform/scene/Ref.h"

namespace vokri::engine {

/// A listener that calls a method of `owner` for as long as that lives.
template <class Owner, class Method>
auto BindWeak(Owner* owner, Method method) {
    return [self = Ref<Owner>(owner), method](const auto&... args) {
        if (self) ((*self).*method)(args...);
    };
}

}  // namespace vokri::engine
