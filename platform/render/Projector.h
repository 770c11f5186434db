#pragma once

#include "platform/render/LayerMask.h"
#include "platform/render/Lens.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace vokri::engine {

/// Casts a material onto whatever lies within its lens.
class Projector : public Component, public Lens {
public:
    static void Describe(Type<Projector>& type);

    Projector() { aspect = 1; }

    Ref<Material> material;
    LayerMask ignoredLayers;
};

}  // namespace vokri::engine
