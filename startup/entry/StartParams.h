#pragma once

#include <optional>
#include <string>

/// What a host app passes when it starts this one as one of its games: a JSON object, asked of the host at each call.
namespace vokri::GameBase::StartParams {

struct SubGame {
    std::optional<int> roomType;
    std::optional<int> userId;
};

/// Nothing when the app was started by itself. Ill-formed parameters are logged and count as none.
std::optional<SubGame> ReadSubGame();

/// The URL scheme that leads back to the host app, or empty.
std::string ReadScheme();

}  // namespace vokri::GameBase::StartParams
