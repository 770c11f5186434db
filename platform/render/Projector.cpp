/*
 * Registers a projector's fields: the lens part through `DescribeLens`, then its own two.
 */
#include "platform/render/Projector.h"

namespace vokri::engine {

void Projector::Describe(Type<Projector>& type) {
    DescribeLens(type.Base<Component>());
    type.Field("material", &Projector::material).Field("ignoredLayers", &Projector::ignoredLayers);
}

}  // namespace vokri::engine
