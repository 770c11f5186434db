#pragma once

// What the app and the lobby say to each other. Every request begins with its type, in whose upper two bytes the
// dispatcher writes the game id.

#include <cstdint>
#include <string>

#include "platform/base/Bytes.h"

namespace vokri {

template <class T>
class RecordType;

namespace HttpMsgType {
inline constexpr int CHECK_VERSION_MSG = 2;
inline constexpr int AGENT_USER_LOGIN_MSG = 3;
inline constexpr int AGENT_TOKEN_LOGIN_MSG = 18;
inline constexpr int ZHIFUBAO_AUTH_INFO_MSG = 2617;
inline constexpr int ZHIFUBAO_AUTH_CODE_MSG = 2624;
inline constexpr int ZEL_CLIENT_PWD_MSG = 4147;
inline constexpr int ZEL_MIN_GAME_REQ_MSG = 4162;
inline constexpr int ZEL_IDCARD_CHECK_MSG = 4163;
inline constexpr int ZEL_GET_VIDEO_URL_MSG = 4164;
inline constexpr int V3_NEW_PLAYER_TRACK_MSG = 6706;
inline constexpr int QRNT_V3_NEW_PLAYER_TRACK_MSG = 12292;
}  // namespace HttpMsgType

/// Asks whether this app may run. The last five fields are device identifiers from the host.
struct CheckVersionMsg {
    int32_t iMsgType = HttpMsgType::CHECK_VERSION_MSG;
    std::string szOsName;
    int32_t iAgentID = 0;
    int32_t iVersionNum = 0;
    int32_t iIfWifi = 0;
    int32_t iResVer = 0;
    std::string szPkgName;
    std::string szApkSignMd5;
    std::string szTavoId;
    std::string strAndroidId;
    std::string strIDFV;
    std::string strOAID;
    std::string strIDFA;

    static void Describe(RecordType<CheckVersionMsg>& type);
};

/// The answer when a newer app exists: `iResult` is 1 for an optional update and 2 for a forced one; with any other
/// value but 0 the app may not go on.
struct CheckVersionRes {
    int32_t iResult = 0;
    int32_t iServerVersionNum = 0;
    int32_t iServerTime = 0;
    std::string strSpe;
    std::string szMsgText;
    std::string szUpdateURL;
    int32_t iResGlobalRid = 0;
    int32_t iForceRegWithWXCode = 0;

    static void Describe(RecordType<CheckVersionRes>& type);
};

/// The answer when `iResult` is 0.
struct CheckVersionResOk {
    int32_t iResult = 0;
    int32_t iServerVersionNum = 0;
    int32_t iServerTime = 0;
    std::string strSpe;
    int32_t iResGlobalRid = 0;
    int32_t iForceRegWithWXCode = 0;

    static void Describe(RecordType<CheckVersionResOk>& type);
};

/// A result with a short text, for the game logic.
struct CommonRes {
    int32_t iResult = 0;
    std::string szMsgText;

    static void Describe(RecordType<CommonRes>& type);
};

/// A result with the message to show or, for 0, the payload.
struct CommonResV2 {
    int32_t iResult = 0;
    std::string szMsgText;

    static void Describe(RecordType<CommonResV2>& type);
};

/// A login with the channel's account.
struct AgentUserLoginMsg {
    int32_t iMsgType = HttpMsgType::AGENT_USER_LOGIN_MSG;
    std::string strAgentName;
    std::string strAgentToken;
    std::string strAgentPasswd;
    std::string szMac;
    std::string szOSName;
    int32_t iLoginType = 0;
    int32_t iAgentID = 0;
    int32_t iVersionNum = 0;
    int32_t iTimeFlag = 0;
    std::string strInfoMD5;
    int32_t iAgentChild = 0;
    std::string strGPSInfo;
    std::string strGPSLocation;

    static void Describe(RecordType<AgentUserLoginMsg>& type);
};

/// A login with a token. The game logic appends the token and the extension, of the lengths given.
struct AgentTokenLoginMsg {
    int32_t iMsgType = HttpMsgType::AGENT_TOKEN_LOGIN_MSG;
    std::string szMac;
    std::string szOSName;
    int32_t iLoginType = 0;
    int32_t iAgentID = 0;
    int32_t iVersionNum = 0;
    std::string strFirstName;
    int32_t iTokenLen = 0;
    int32_t iExtendLen = 0;

    static void Describe(RecordType<AgentTokenLoginMsg>& type);
};

/// The player's account.
struct AgentUserLoginRes {
    int32_t iResult = 0;
    std::string strUserName;
    int32_t iUserID = 0;
    std::string strUserToken;
    std::string strNickName;
    std::string strPasswd;
    int32_t iMoney = 0;
    int32_t iDiamond = 0;
    int32_t iServerTime = 0;
    int32_t iTotalInfullNum = 0;
    int32_t iNobleLeftDay = 0;
    int32_t iFreeMoneyCount = 0;
    int32_t iExp = 0;
    int32_t iMaxWeaponLevel = 0;
    int32_t iFirstInfullState = 0;
    int32_t iContinueLoginAwardFlag = 0;
    int32_t iTmpChargeMoney = 0;
    int32_t iTmpChargeDiamond = 0;
    int32_t iResFlag = 0;
    int32_t iResFlag2 = 0;
    int32_t iImageHour = 0;
    int32_t iPiggyBankMoney = 0;
    int32_t iPiggyBankClearTimestamp = 0;
    int32_t iBankMoney = 0;

    static void Describe(RecordType<AgentUserLoginRes>& type);
};

/// A step of a new player's first start, without a log. `iSelfLen` is the record's own size.
struct V3NewPlayerTrackMsg {
    int32_t iMsgType = HttpMsgType::V3_NEW_PLAYER_TRACK_MSG;
    int32_t iSelfLen = 0;
    int32_t iTailLen = 0;
    std::string szOAID;
    int32_t iUserID = 0;
    std::string szMac;
    std::string szNetInfo;
    std::string szPhoneInfo;
    int32_t iVersionNum = 0;
    int32_t iAgentID = 0;
    int32_t iType = 0;
    int32_t iLogLen = 0;

    static void Describe(RecordType<V3NewPlayerTrackMsg>& type);
};

/// The same with its log.
struct NewPlayerTrackMsg : V3NewPlayerTrackMsg {
    std::string strLogInfo;

    static void Describe(RecordType<NewPlayerTrackMsg>& type);
};

/// The sibling game's tracking step. A log of `iLogLen` bytes, a multiple of 4, follows it.
struct QRNTV3NewPlayerTrackMsg {
    int32_t iMsgType = HttpMsgType::QRNT_V3_NEW_PLAYER_TRACK_MSG;
    int32_t iUserID = 0;
    std::string szMac;
    std::string szNetInfo;
    std::string szPhoneInfo;
    int32_t iVersionNum = 0;
    int32_t iAgentID = 0;
    int32_t iType = 0;
    int32_t iValue = 0;
    int32_t iLogLen = 0;

    static void Describe(RecordType<QRNTV3NewPlayerTrackMsg>& type);
};

/// Asks for a client password.
struct ZelClientPwdReq {
    int32_t iMsgType = HttpMsgType::ZEL_CLIENT_PWD_MSG;
    int32_t iAppVersion = 0;
    int32_t iType = 0;

    static void Describe(RecordType<ZelClientPwdReq>& type);
};

/// The password of the type that was asked for.
struct ZelClientPwdRes {
    int32_t iType = 0;
    std::string szPwd;

    static void Describe(RecordType<ZelClientPwdRes>& type);
};

/// Has an identity verified. The answer is an `IdCardCheckReply`.
struct ZelIdCardCheckMsg {
    int32_t iMsgType = HttpMsgType::ZEL_IDCARD_CHECK_MSG;
    int32_t iVersionNum = 0;
    std::string strTavoId;
    std::string strRealName;
    std::string strIdCard;

    static void Describe(RecordType<ZelIdCardCheckMsg>& type);
};

/// Asks for a video. The answer is its address, as a text of 256 bytes.
struct ZelGetVideoUrl {
    int32_t iMsgType = HttpMsgType::ZEL_GET_VIDEO_URL_MSG;
    int32_t iVersionNum = 0;
    int32_t iAgentID = 0;
    std::string strGetType;
    std::string strTavoId;
    int32_t iMinGameId = 0;

    static void Describe(RecordType<ZelGetVideoUrl>& type);
};

struct IdCardCheckReply {
    int iResult = 0;
    std::string strReason;  ///< Only when `iResult` is not 0.

    static IdCardCheckReply Read(ByteView reply);
};

std::string ReadVideoUrlReply(ByteView reply);

// The two requests of the one-key certification. Each is answered with a `CommonResV2`.
Bytes WriteAuthInfoRequest(int iVersionNum, int iAgentID);
Bytes WriteAuthCodeRequest(int iVersionNum, int iAgentID, std::string_view szCode);

}  // namespace vokri
