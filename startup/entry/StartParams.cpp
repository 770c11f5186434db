#include "startup/entry/StartParams.h"

#include <fmt/core.h>

#include "core/host/PlatformAPI.h"
#include "core/log/ULog.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"
#include "platform/io/Json.h"

namespace vokri::GameBase::StartParams {

using namespace engine;

namespace {

/// The parameters themselves stay out of the log, as a host may put a token among them.
void Reject(std::string_view reason) {
    ULog::Log(ULog::_ERROR, fmt::format("The host's start parameters are ignored: {}", reason));
}

std::optional<Json> Ask() {
    const std::string answer = PlatformAPI::SdkCommand("get_start_app_param");
    if (Utf16Length(answer) < 3) return std::nullopt;
    if (std::optional<Json> json = Json::TryParse(answer); json && json->IsObject()) return json;
    Reject("they are not a JSON object");
    return std::nullopt;
}

std::string TextOf(const Json& value) {
    return value.IsString() ? value.AsString() : value.IsNull() ? "" : value.Dump();
}

/// Hosts write numbers with or without quotes. False when the member is there but holds no 32-bit integer.
bool ReadInt(const Json& params, std::string_view name, std::optional<int>& number) {
    const Json* member = params.Find(name);
    if (!member) return true;
    number = TryParse<int>(TextOf(*member));
    if (!number) Reject(fmt::format("\"{}\" is not an integer", name));
    return number.has_value();
}

}  // namespace

std::optional<SubGame> ReadSubGame() {
    const std::optional<Json> params = Ask();
    SubGame game;
    if (params && ReadInt(*params, "room_type", game.roomType) && ReadInt(*params, "userId", game.userId)) return game;
    return std::nullopt;
}

std::string ReadScheme() {
    const std::optional<Json> params = Ask();
    const Json* scheme = params ? params->Find("nbscheme") : nullptr;
    return scheme ? TextOf(*scheme) : "";
}

}  // namespace vokri::GameBase::StartParams
