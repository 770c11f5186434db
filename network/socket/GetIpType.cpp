#include "network/socket/GetIpType.h"

#include "core/host/PlatformAPI.h"
#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"

namespace vokri {
using namespace engine;

void GameGetIpType::GetIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
                              AddressFamily& mIPType) {
    newServerIp = serverIp;
    mIPType = AddressFamily::IPv4;
    try {
        newServerIp = PlatformAPI::getIPv6(serverIp, Parse<int>(serverPorts));
        if (newServerIp == serverIp) return;
        const std::optional<AddressFamily> family = FamilyOfAddress(newServerIp);
        if (!family) throw FormatError("\"" + newServerIp + "\" is not an IP address");
        mIPType = *family;
    } catch (const std::exception& error) {
        Log::Info(error.what());
    }
}

}  // namespace vokri
