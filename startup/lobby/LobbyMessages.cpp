#include "startup/lobby/LobbyMessages.h"

#include "core/streams/DataInputStream.h"
#include "core/streams/DataOutputStream.h"
#include "network/codec/RecordType.h"

namespace vokri {
namespace {

DataOutputStream AuthorisationHead(int type, int iVersionNum, int iAgentID) {
    DataOutputStream stream;
    stream.WriteInt(type);
    // No user has logged in yet: no id and no token.
    stream.WriteInt(0);
    stream.WriteString("", 20);
    stream.WriteInt(iVersionNum);
    stream.WriteInt(iAgentID);
    return stream;
}

template <class T>
RecordType<T>& DescribeTrackStep(RecordType<T>& type) {
    return type.Field("iMsgType", &T::iMsgType)
        .Field("iSelfLen", &T::iSelfLen)
        .Field("iTailLen", &T::iTailLen)
        .Field("szOAID", &T::szOAID, MyAttribute(80))
        .Field("iUserID", &T::iUserID)
        .Field("szMac", &T::szMac, MyAttribute(40))
        .Field("szNetInfo", &T::szNetInfo, MyAttribute(12))
        .Field("szPhoneInfo", &T::szPhoneInfo, MyAttribute(32))
        .Field("iVersionNum", &T::iVersionNum)
        .Field("iAgentID", &T::iAgentID)
        .Field("iType", &T::iType)
        .Field("iLogLen", &T::iLogLen);
}

}  // namespace

void CheckVersionMsg::Describe(RecordType<CheckVersionMsg>& type) {
    type.Field("iMsgType", &CheckVersionMsg::iMsgType)
        .Field("szOsName", &CheckVersionMsg::szOsName, MyAttribute(12))
        .Field("iAgentID", &CheckVersionMsg::iAgentID)
        .Field("iVersionNum", &CheckVersionMsg::iVersionNum)
        .Field("iIfWifi", &CheckVersionMsg::iIfWifi)
        .Field("iResVer", &CheckVersionMsg::iResVer)
        .Field("szPkgName", &CheckVersionMsg::szPkgName, MyAttribute(48))
        .Field("szApkSignMd5", &CheckVersionMsg::szApkSignMd5, MyAttribute(48))
        .Field("szTavoId", &CheckVersionMsg::szTavoId, MyAttribute(64))
        .Field("strAndroidId", &CheckVersionMsg::strAndroidId, MyAttribute(64))
        .Field("strIDFV", &CheckVersionMsg::strIDFV, MyAttribute(64))
        .Field("strOAID", &CheckVersionMsg::strOAID, MyAttribute(64))
        .Field("strIDFA", &CheckVersionMsg::strIDFA, MyAttribute(64));
}

void CheckVersionRes::Describe(RecordType<CheckVersionRes>& type) {
    type.Field("iResult", &CheckVersionRes::iResult)
        .Field("iServerVersionNum", &CheckVersionRes::iServerVersionNum)
        .Field("iServerTime", &CheckVersionRes::iServerTime)
        .Field("strSpe", &CheckVersionRes::strSpe, MyAttribute(12))
        .Field("szMsgText", &CheckVersionRes::szMsgText, MyAttribute(256))
        .Field("szUpdateURL", &CheckVersionRes::szUpdateURL, MyAttribute(128))
        .Field("iResGlobalRid", &CheckVersionRes::iResGlobalRid)
        .Field("iForceRegWithWXCode", &CheckVersionRes::iForceRegWithWXCode);
}

void CheckVersionResOk::Describe(RecordType<CheckVersionResOk>& type) {
    type.Field("iResult", &CheckVersionResOk::iResult)
        .Field("iServerVersionNum", &CheckVersionResOk::iServerVersionNum)
        .Field("iServerTime", &CheckVersionResOk::iServerTime)
        .Field("strSpe", &CheckVersionResOk::strSpe, MyAttribute(12))
        .Field("iResGlobalRid", &CheckVersionResOk::iResGlobalRid)
        .Field("iForceRegWithWXCode", &CheckVersionResOk::iForceRegWithWXCode);
}

void CommonRes::Describe(RecordType<CommonRes>& type) {
    type.Field("iResult", &CommonRes::iResult).Field("szMsgText", &CommonRes::szMsgText, MyAttribute(128));
}

void CommonResV2::Describe(RecordType<CommonResV2>& type) {
    type.Field("iResult", &CommonResV2::iResult).Field("szMsgText", &CommonResV2::szMsgText, MyAttribute(512));
}

void AgentUserLoginMsg::Describe(RecordType<AgentUserLoginMsg>& type) {
    type.Field("iMsgType", &AgentUserLoginMsg::iMsgType)
        .Field("strAgentName", &AgentUserLoginMsg::strAgentName, MyAttribute(64))
        .Field("strAgentToken", &AgentUserLoginMsg::strAgentToken, MyAttribute(64))
        .Field("strAgentPasswd", &AgentUserLoginMsg::strAgentPasswd, MyAttribute(40))
        .Field("szMac", &AgentUserLoginMsg::szMac, MyAttribute(40))
        .Field("szOSName", &AgentUserLoginMsg::szOSName, MyAttribute(12))
        .Field("iLoginType", &AgentUserLoginMsg::iLoginType)
        .Field("iAgentID", &AgentUserLoginMsg::iAgentID)
        .Field("iVersionNum", &AgentUserLoginMsg::iVersionNum)
        .Field("iTimeFlag", &AgentUserLoginMsg::iTimeFlag)
        .Field("strInfoMD5", &AgentUserLoginMsg::strInfoMD5, MyAttribute(36))
        .Field("iAgentChild", &AgentUserLoginMsg::iAgentChild)
        .Field("strGPSInfo", &AgentUserLoginMsg::strGPSInfo, MyAttribute(40))
        .Field("strGPSLocation", &AgentUserLoginMsg::strGPSLocation, MyAttribute(120));
}

void AgentTokenLoginMsg::Describe(RecordType<AgentTokenLoginMsg>& type) {
    type.Field("iMsgType", &AgentTokenLoginMsg::iMsgType)
        .Field("szMac", &AgentTokenLoginMsg::szMac, MyAttribute(40))
        .Field("szOSName", &AgentTokenLoginMsg::szOSName, MyAttribute(12))
        .Field("iLoginType", &AgentTokenLoginMsg::iLoginType)
        .Field("iAgentID", &AgentTokenLoginMsg::iAgentID)
        .Field("iVersionNum", &AgentTokenLoginMsg::iVersionNum)
        .Field("strFirstName", &AgentTokenLoginMsg::strFirstName, MyAttribute(8))
        .Field("iTokenLen", &AgentTokenLoginMsg::iTokenLen)
        .Field("iExtendLen", &AgentTokenLoginMsg::iExtendLen);
}

void AgentUserLoginRes::Describe(RecordType<AgentUserLoginRes>& type) {
    type.Field("iResult", &AgentUserLoginRes::iResult)
        .Field("strUserName", &AgentUserLoginRes::strUserName, MyAttribute(20))
        .Field("iUserID", &AgentUserLoginRes::iUserID)
        .Field("strUserToken", &AgentUserLoginRes::strUserToken, MyAttribute(20))
        .Field("strNickName", &AgentUserLoginRes::strNickName, MyAttribute(32))
        .Field("strPasswd", &AgentUserLoginRes::strPasswd, MyAttribute(40))
        .Field("iMoney", &AgentUserLoginRes::iMoney)
        .Field("iDiamond", &AgentUserLoginRes::iDiamond)
        .Field("iServerTime", &AgentUserLoginRes::iServerTime)
        .Field("iTotalInfullNum", &AgentUserLoginRes::iTotalInfullNum)
        .Field("iNobleLeftDay", &AgentUserLoginRes::iNobleLeftDay)
        .Field("iFreeMoneyCount", &AgentUserLoginRes::iFreeMoneyCount)
        .Field("iExp", &AgentUserLoginRes::iExp)
        .Field("iMaxWeaponLevel", &AgentUserLoginRes::iMaxWeaponLevel)
        .Field("iFirstInfullState", &AgentUserLoginRes::iFirstInfullState)
        .Field("iContinueLoginAwardFlag", &AgentUserLoginRes::iContinueLoginAwardFlag)
        .Field("iTmpChargeMoney", &AgentUserLoginRes::iTmpChargeMoney)
        .Field("iTmpChargeDiamond", &AgentUserLoginRes::iTmpChargeDiamond)
        .Field("iResFlag", &AgentUserLoginRes::iResFlag)
        .Field("iResFlag2", &AgentUserLoginRes::iResFlag2)
        .Field("iImageHour", &AgentUserLoginRes::iImageHour)
        .Field("iPiggyBankMoney", &AgentUserLoginRes::iPiggyBankMoney)
        .Field("iPiggyBankClearTimestamp", &AgentUserLoginRes::iPiggyBankClearTimestamp)
        .Field("iBankMoney", &AgentUserLoginRes::iBankMoney);
}

void V3NewPlayerTrackMsg::Describe(RecordType<V3NewPlayerTrackMsg>& type) {
    DescribeTrackStep(type);
}

void NewPlayerTrackMsg::Describe(RecordType<NewPlayerTrackMsg>& type) {
    DescribeTrackStep(type).Field("strLogInfo", &NewPlayerTrackMsg::strLogInfo, MyAttribute(128));
}

void QRNTV3NewPlayerTrackMsg::Describe(RecordType<QRNTV3NewPlayerTrackMsg>& type) {
    type.Field("iMsgType", &QRNTV3NewPlayerTrackMsg::iMsgType)
        .Field("iUserID", &QRNTV3NewPlayerTrackMsg::iUserID)
        .Field("szMac", &QRNTV3NewPlayerTrackMsg::szMac, MyAttribute(40))
        .Field("szNetInfo", &QRNTV3NewPlayerTrackMsg::szNetInfo, MyAttribute(12))
        .Field("szPhoneInfo", &QRNTV3NewPlayerTrackMsg::szPhoneInfo, MyAttribute(32))
        .Field("iVersionNum", &QRNTV3NewPlayerTrackMsg::iVersionNum)
        .Field("iAgentID", &QRNTV3NewPlayerTrackMsg::iAgentID)
        .Field("iType", &QRNTV3NewPlayerTrackMsg::iType)
        .Field("iValue", &QRNTV3NewPlayerTrackMsg::iValue)
        .Field("iLogLen", &QRNTV3NewPlayerTrackMsg::iLogLen);
}

void ZelClientPwdReq::Describe(RecordType<ZelClientPwdReq>& type) {
    type.Field("iMsgType", &ZelClientPwdReq::iMsgType)
        .Field("iAppVersion", &ZelClientPwdReq::iAppVersion)
        .Field("iType", &ZelClientPwdReq::iType);
}

void ZelClientPwdRes::Describe(RecordType<ZelClientPwdRes>& type) {
    type.Field("iType", &ZelClientPwdRes::iType).Field("szPwd", &ZelClientPwdRes::szPwd, MyAttribute(128));
}

void ZelIdCardCheckMsg::Describe(RecordType<ZelIdCardCheckMsg>& type) {
    type.Field("iMsgType", &ZelIdCardCheckMsg::iMsgType)
        .Field("iVersionNum", &ZelIdCardCheckMsg::iVersionNum)
        .Field("strTavoId", &ZelIdCardCheckMsg::strTavoId, MyAttribute(64))
        .Field("strRealName", &ZelIdCardCheckMsg::strRealName, MyAttribute(32))
        .Field("strIdCard", &ZelIdCardCheckMsg::strIdCard, MyAttribute(40));
}

void ZelGetVideoUrl::Describe(RecordType<ZelGetVideoUrl>& type) {
    type.Field("iMsgType", &ZelGetVideoUrl::iMsgType)
        .Field("iVersionNum", &ZelGetVideoUrl::iVersionNum)
        .Field("iAgentID", &ZelGetVideoUrl::iAgentID)
        .Field("strGetType", &ZelGetVideoUrl::strGetType, MyAttribute(32))
        .Field("strTavoId", &ZelGetVideoUrl::strTavoId, MyAttribute(64))
        .Field("iMinGameId", &ZelGetVideoUrl::iMinGameId);
}

IdCardCheckReply IdCardCheckReply::Read(ByteView reply) {
    DataInputStream stream(reply);
    const int result = stream.ReadInt();
    return {result, result != 0 ? stream.ReadString(128) : ""};
}

std::string ReadVideoUrlReply(ByteView reply) {
    return DataInputStream(reply).ReadString(256);
}

Bytes WriteAuthInfoRequest(int iVersionNum, int iAgentID) {
    return AuthorisationHead(HttpMsgType::ZHIFUBAO_AUTH_INFO_MSG, iVersionNum, iAgentID).ToByteArray();
}

Bytes WriteAuthCodeRequest(int iVersionNum, int iAgentID, std::string_view szCode) {
    DataOutputStream stream = AuthorisationHead(HttpMsgType::ZHIFUBAO_AUTH_CODE_MSG, iVersionNum, iAgentID);
    stream.WriteString(szCode, 512);
    return stream.ToByteArray();
}

}  // namespace vokri
