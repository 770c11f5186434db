/*
 * Describes the two sorting fields, so that content can set them and clones copy them.
 */
#include "platform/render/Sorting.h"

namespace vokri::engine {

void Sortable::Describe(Type<Sortable>& type) {
    type.Base<Component>()
        .Field("sortingLayer", &Sortable::m_sortingLayer)
        .Field("sortingOrder", &Sortable::m_sortingOrder);
}

}  // namespace vokri::engine
