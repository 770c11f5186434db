#include "core/diagnostics/DebugOptions.h"

#include "platform/base/Text.h"
#include "platform/device/Preferences.h"

namespace vokri {

using namespace engine;

namespace {

template <class T>
void Change(std::string_view option, T& setting, T value) {
    setting = value;
    const std::string key = "plugin_dbgconsole_" + ToLower(option);
    if constexpr (std::is_same_v<T, float>)
        Preferences::SetFloat(key, value);
    else
        Preferences::SetInt(key, static_cast<int>(value));
    Preferences::Save();
}

}  // namespace

void DebugOptions::SetTriggerBehaviour(Console::Trigger value) {
    Change("TriggerBehaviour", Console::Get().trigger, value);
}

void DebugOptions::SetTriggerPosition(Console::Corner value) {
    Change("TriggerPosition", Console::Get().triggerCorner, value);
}

void DebugOptions::SetRequiredLapCount(int value) {
    Change("RequiredLapCount", Console::Get().lapsToOpen, value);
}

void DebugOptions::SetConsoleAlignment(Console::Dock value) {
    Change("ConsoleAlignment", Console::Get().dock, value);
}

void DebugOptions::SetUIScale(float value) {
    Change("UIScale", Console::Get().scale, value);
}

void DebugOptions::SetEnableBackgroundTransparency(bool value) {
    Change("EnableBackgroundTransparency", Console::Get().translucent, value);
}

void DebugOptions::SetBackgroundTransparency(float value) {
    Change("BackgroundTransparency", Console::Get().transparency, value);
}

void DebugOptions::SetUnloadOnClose(bool value) {
    Change("UnloadOnClose", Console::Get().unloadsOnClose, value);
}

}  // namespace vokri
