#pragma once

#include "platform/scene/Type.h"

namespace vokri::engine {

/// The shape of the volume that a camera sees or a projector lights.
struct Lens {
    bool orthographic = false;
    float fieldOfView = 60;      ///< Vertical, in degrees.
    float orthographicSize = 5;  ///< Half the height.
    float nearClip = 0.3f;
    float farClip = 1000;
    float aspect = 0;  ///< Width over height. 0 lets a camera follow its target.

    template <class T>
    static void DescribeLens(Type<T>& type) {
        type.Field("orthographic", &Lens::orthographic)
            .Field("fieldOfView", &Lens::fieldOfView)
            .Field("orthographicSize", &Lens::orthographicSize)
            .Field("nearClip", &Lens::nearClip)
            .Field("farClip", &Lens::farClip)
            .Field("aspect", &Lens::aspect);
    }
};

}  // namespace vokri::engine
