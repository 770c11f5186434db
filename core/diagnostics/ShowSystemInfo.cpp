#include "core/diagnostics/ShowSystemInfo.h"

#include <fmt/core.h>

#include "platform/device/Application.h"
#include "platform/device/Overlay.h"
#include "platform/device/Screen.h"

namespace vokri {

using namespace engine;

void ShowSystemInfo::OnFrame() {
    const SystemInfo& system = Application::Get().system;
    systemInfoLabel = fmt::format(
        " CPU型号：{}\n ({} cores核心数, {}MB RAM内存)\n \n 显卡型号：{}\n  @{} ({}MB VRAM显存)\n"
        "deviceName={}\ndeviceModel={}\ndeviceType={}\nandroid",
        system.processorType, system.processorCount, system.memoryMegabytes, system.graphicsDeviceName,
        Screen::CurrentResolution().refreshRate, system.graphicsMemoryMegabytes, system.deviceName, system.deviceModel,
        system.deviceType);
}

void ShowSystemInfo::OnLateFrame() {
    Overlay::Add({systemInfoLabel, Rect{10, 10, 300, 300}});
}

}  // namespace vokri
