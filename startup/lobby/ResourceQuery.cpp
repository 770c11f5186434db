#include "startup/lobby/ResourceQuery.h"

#include <fmt/core.h>

#include "core/config/GMUtility.h"
#include "platform/base/Text.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/update/NetResTool.h"

namespace vokri {

using namespace engine;

std::string ResourceQuery::PlatformName() {
    std::string platform = NetResTool::GetPlatformName();
    if (const std::string server = GMUtility::ResServer(); !server.empty()) platform += "_" + ToLower(server);
    return platform;
}

ResourceQuery ResourceQuery::For(std::string_view module, int version) {
    if (const std::optional<std::string> server = AppConfig::CustomResServer())
        return {.url = fmt::format("{}/local/{}/{}_{}", *server, NetResTool::GetPlatformName(), module, version),
                .isCustom = true};

    const HttpAppInfo& app = AppInfo();
    return {.url = fmt::format("{}v={}_{}&osName={}&section={}", app.strVokriResUrl, module, version, PlatformName(),
                               app.strResSection),
            .useDplus = app.DownUseDplus()};
}

void ResourceQuery::Send(Delegate<void(int, const std::string&)> onAnswer) const {
    const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    if (!isCustom) return layer->GetContant(url, std::move(onAnswer));
    layer->m_AppInfo.bNeedResGlobalRid = false;
    onAnswer(0, url);
}

}  // namespace vokri
