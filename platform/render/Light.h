#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {

/// A source of light. It only stores its values.
class Light : public Component {
public:
    static void Describe(Type<Light>& type) {
        type.Base<Component>().Field("color", &Light::color).Field("intensity", &Light::intensity);
    }

    Color color = kWhite;
    float intensity = 1;
};

}  // namespace vokri::engine
