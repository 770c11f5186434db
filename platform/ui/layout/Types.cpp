#include "platform/ui/layout/Types.h"

#include "platform/ui/layout/Fitters.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LinearGroup.h"

namespace vokri::engine {

void RegisterLayoutTypes() {
    TypeRegistry::Register<LayoutElement, ContentFitter, AspectFitter, RowGroup, ColumnGroup>();
}

}  // namespace vokri::engine
