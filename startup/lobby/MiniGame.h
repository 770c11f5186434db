#pragma once

#include <array>
#include <string>

#include "platform/base/Bytes.h"

namespace vokri {

/// The small games. The names are also those of their scenes and content modules.
enum class MiniGameIds : int32_t {
    MiniGameMin = 0,
    MiniGame01 = 1,
    MiniGame02 = 2,
    MiniGameMax = 999,
    SmallGameMin = 1000,
    PWKTGame = 1001,
    GSMVGame = 1002,
    SmallGameMax = 1999,
    KrellLuaMin = 2000,
    KrellA = 2001,
    KrellLuaMax = 2999,
    BrakkCsMin = 3000,
    BrakkA = 3001,
    BrakkB = 3002,
    BrakkCsMax = 3999,
};

/// Which family an id belongs to. A family's `Min` and `Max` are not among its ids.
namespace MiniGameIdConf {

bool IsValid(int id);
bool IsMiniGame(int id);  ///< A web or script game.
bool IsSmallGame(int id);
bool IsKrellLua(int id);
bool IsBrakkCs(int id);  ///< A game that is a scene.

/// Its name in `MiniGameIds`, or empty.
std::string NameOf(int id);

}  // namespace MiniGameIdConf

namespace GameBase {

/// The lobby's answer to the mini-game request.
struct ZelMinGameResMsg {
    // The values of `iOperateType`.
    static constexpr int kQuery = 1;
    static constexpr int kIdentityCheck = 2;

    int iResult = 0;
    std::string strError;  ///< Only with a result other than 0, which leaves all below at its default.
    int iMiniGameId = 0;
    std::array<int, 10> iAwardPropsId{};
    std::array<int, 10> iAwardPropsNum{};
    int iResGlobalRid = 0;
    int iStartShow = 0;  ///< Above 0 to start the game.
    int iLandscape = 1;
    int iOperateType = 0;
    std::string strH5MinGameUrl;
    std::string strVideoUrl;  ///< Shown before the certification.
    bool bDirected = false;
    std::string strResVersion;  ///< The catalog version of a scene game.

    void Init() { *this = {}; }
    static ZelMinGameResMsg Read(ByteView reply);
};

}  // namespace GameBase
}  // namespace vokri
