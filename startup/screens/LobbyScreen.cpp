#include "startup/screens/LobbyScreen.h"

#include "core/host/PlatformAPI.h"

namespace vokri {

void LobbyScreen::OnCreate() {
    if (const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance()) layer->RegistListener(this);
}

void LobbyScreen::OnDestroy() {
    if (const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance()) layer->RemoveListener(this);
}

std::string LobbyScreen::DeviceInfo(std::string_view name) {
    return PlatformAPI::SdkCommand("get_device_info", name);
}

}  // namespace vokri
