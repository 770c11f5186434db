#pragma once

// The lobby server's side of the protocol. It shares no code with the client's records, so each checks the other.

#include <optional>
#include <string>

#include "platform/base/Bytes.h"

namespace vokri::devserver {

/// What the lobby says. The defaults let the app start.
struct LobbyAnswers {
    int globalRid = 1;

    /// 0 up to date, 1 optional update, 2 forced update, anything else refuses the app.
    int versionResult = 0;
    std::string updateText;
    std::string updateUrl;

    /// Unless it is empty, every identity check fails with this text.
    std::string identityRefusal;
    std::string videoUrl;
    /// The identity that the one-key certification returns. The number is made up, with a right check digit.
    std::string oneKeyName = "张三";
    std::string oneKeyNumber = "11010519491231002X";

    /// 0 starts the game that the app suggests.
    int miniGameId = 0;
    int miniGameStartShow = 1;
    std::string miniGameWebUrl;
    std::string miniGameResVersion;
};

/// A request whose signature was right.
struct LobbyMessage {
    int type = 0;
    int gameId = 0;
    Bytes bytes;  ///< Without the signature.
};

/// Reads the form "v=<hex>"; nothing unless it is signed with `salt`.
std::optional<LobbyMessage> ReadLobbyForm(std::string_view form, std::string_view salt);

/// Nothing for a type that the lobby does not know.
std::optional<Bytes> AnswerLobbyMessage(const LobbyMessage& message, const LobbyAnswers& answers);

}  // namespace vokri::devserver
