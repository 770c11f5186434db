#include "platform/ui/layout/LayoutElement.h"

namespace vokri::engine {

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Base<LayoutComponent>()
        .Field("minSize", &LayoutElement::m_minSize)
        .Field("preferredSize", &LayoutElement::m_preferredSize)
        .Field("flexibleSize", &LayoutElement::m_flexibleSize)
        .Field("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("priority", &LayoutElement::m_priority);
}

LayoutSizes LayoutElement::SizesAlong(int axis) const {
    return {m_minSize[axis], m_preferredSize[axis], m_flexibleSize[axis]};
}

}  // namespace vokri::engine
