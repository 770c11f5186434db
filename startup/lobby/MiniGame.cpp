#include "startup/lobby/MiniGame.h"

#include "core/streams/DataInputStream.h"

namespace vokri {

namespace MiniGameIdConf {
namespace {

using enum MiniGameIds;

bool IsBetween(int id, MiniGameIds min, MiniGameIds max) {
    return MiniGameIds(id) > min && MiniGameIds(id) < max;
}

}  // namespace

bool IsValid(int id) {
    return id > 0;
}

bool IsMiniGame(int id) {
    return IsBetween(id, MiniGameMin, MiniGameMax);
}

bool IsSmallGame(int id) {
    return IsBetween(id, SmallGameMin, SmallGameMax);
}

bool IsKrellLua(int id) {
    return IsBetween(id, KrellLuaMin, KrellLuaMax);
}

bool IsBrakkCs(int id) {
    return IsBetween(id, BrakkCsMin, BrakkCsMax);
}

std::string NameOf(int id) {
    static constexpr std::pair<MiniGameIds, const char*> kNames[] = {
        {MiniGameMin, "MiniGameMin"},
        {MiniGame01, "MiniGame01"},
        {MiniGame02, "MiniGame02"},
        {MiniGameMax, "MiniGameMax"},
        {SmallGameMin, "SmallGameMin"},
        {PWKTGame, "PWKTGame"},
        {GSMVGame, "GSMVGame"},
        {SmallGameMax, "SmallGameMax"},
        {KrellLuaMin, "KrellLuaMin"},
        {KrellA, "KrellA"},
        {KrellLuaMax, "KrellLuaMax"},
        {BrakkCsMin, "BrakkCsMin"},
        {BrakkA, "BrakkA"},
        {BrakkB, "BrakkB"},
        {BrakkCsMax, "BrakkCsMax"},
    };
    for (const auto& [known, name] : kNames)
        if (known == MiniGameIds(id)) return name;
    return {};
}

}  // namespace MiniGameIdConf

GameBase::ZelMinGameResMsg GameBase::ZelMinGameResMsg::Read(ByteView reply) {
    DataInputStream stream(reply);
    ZelMinGameResMsg message;
    message.iResult = stream.ReadInt();
    if (message.iResult != 0) {
        message.strError = stream.ReadString(128);
        return message;
    }

    message.iMiniGameId = stream.ReadInt();
    for (int& id : message.iAwardPropsId) id = stream.ReadInt();
    for (int& count : message.iAwardPropsNum) count = stream.ReadInt();
    message.iResGlobalRid = stream.ReadInt();
    message.iStartShow = stream.ReadInt();
    message.iLandscape = stream.ReadInt();
    message.iOperateType = stream.ReadInt();
    message.strH5MinGameUrl = stream.ReadString(256);
    message.strVideoUrl = stream.ReadString(256);
    message.bDirected = stream.ReadInt() == 1;
    message.strResVersion = stream.ReadString(32);
    return message;
}

}  // namespace vokri
