/*
 * Registers the control types in a single call, with Selectable listed ahead of Toggle, whose
 * description names it as its base.
 */
#include "platform/ui/controls/Types.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/controls/Scrollbar.h"
#include "platform/ui/controls/Toggle.h"

namespace vokri::engine {

void RegisterControlTypes() {
    TypeRegistry::Register<Selectable, Button, Toggle, Scrollbar, InputField, Dropdown, ScrollRect>();
}

}  // namespace vokri::engine
