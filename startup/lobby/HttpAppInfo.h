#pragma once

#include <array>
#include <string>
#include <vector>

namespace vokri {

/// Who the app is, which channel distributes it, where its servers are and what is switched on. There is one, in the
/// lobby logic layer; AppConfig.h says how the packaged files fill it.
struct HttpAppInfo {
    // The values of `iGameType`.
    static constexpr int GAME_ZEL = 0;
    static constexpr int GAME_QRNT = 1;

    /// Whether lobby requests and downloads use HTTP DNS. A test-environment override wins over what is set here.
    bool HttpUseDplus() const;
    bool DownUseDplus() const;
    void SetHttpUseDplus(bool value) { m_bHttpUseDplus = value; }
    void SetDownUseDplus(bool value) { m_bDownUseDplus = value; }

    /// Empty for a line that does not exist.
    std::string GetCopyRight(int index) const;
    bool IsIosExamine() const { return false; }

    // The app.
    int iGameType = GAME_ZEL;
    bool bIsNbSubGame = false;  ///< Started by a host app, as one of its games.
    int iGameID = 0;
    std::string strGameName;
    std::string szEnterGameName;
    std::string szSelfPackageName;
    std::string strVersionName;
    int iVersionNum = 0;
    int iVersionCode = 0;
    int iCodeVersion = 1;  ///< Of the framework itself.
    std::string szIosAppId;
    std::string strWxAppId;
    std::vector<std::string> lisCopyright;

    // The agent, which is the distribution channel.
    int iAgentID = 0;
    int iAgentChild = 0;
    int iActivityAgentID = 0;
    std::string szAgentFirstName;
    bool bAgentUser = false;
    int iAgentAccountBindFlag = 0;
    int iConstAgentAccountBindFlag = 0;

    // The environment: "test", "directed", "release" or a custom name.
    std::string strAppSection;
    std::string strNetSection;
    std::string strResSection;

    // The servers.
    std::string szUrl;  ///< The lobby, for every message of the start screens.
    std::string szNetUrl;
    std::string szOrderCheckUrl;
    std::string szTaskUrl;
    std::string szSuperTurnplateUrl;
    std::string szTokenLoginUrl;
    std::string strBullUrl;
    std::string strBullUrlPlaced;
    std::string strActivityUrl;
    std::string strActivityUrlPlaced;
    std::string strUserActivityUrl;
    std::string strOfficialPage;
    std::string strAgreementUrl;
    std::string strSuggestionUrl;
    std::string strPhoneUrl;
    std::string strAccountSecurityUrl;
    std::string strForgotPwdUrl;

    // The content.
    std::string strResName;  ///< The main game's module.
    int iResVersionNum = 0;
    std::string strZelResUrl;
    std::string strVokriResUrl;      ///< The resource query, up to its parameters.
    std::string strVokriMainResUrl;  ///< The base URL that the query gave.
    int iResGlobalRid = 0;           ///< From the lobby.
    bool bNeedResGlobalRid = true;

    // Switches.
    int iEnterBackRestartTime = 1800;  ///< Seconds in the background after which the app restarts.
    int iIfIosJailBreak = 0;
    int iRechargeLimit = 4;
    int iSmsInfullType = 0;
    int iInfullType = 0;
    int iGuestEnabled = 0;
    int iWxGuideHideTag = 0;
    int iOpenLogView = 0;
    int iForceRegWithWXCode = 0;  ///< From the lobby.
    bool m_bHttpUseDplus = true;
    bool m_bDownUseDplus = true;
    bool m_bUseUiautoSdk = false;
    bool bIsThirdSdkLogin = false;
    bool bHasMiniGame = false;
    bool bStartMiniGame = false;
    int iDefaultMiniGameId = 0;
    bool bZffbCertificat = false;  ///< The one-key certification is on offer.
    bool bUseCustomSplash = true;
    bool bCloud = false;
    std::string strCloudConfig;

    // Only the game logic sets and reads the rest.
    std::string szSDResPath, strUpdateResUrl;
    std::string szBaseHttpError, szLastHttpError;
    std::string strBullInfo, strPopBullInfo;
    int iActivityFlag = 0, iIfPopBull = 0, iAppOpenServerTime = 0, iAppOpenLocalTime = 0;
    std::string strRankUrl, strWxShareUrl, strFaceboolShareUrl, strVipShowUrl, strVipLowShowUrl, strAgentActivityURL;
    std::string strCompeteTaskUrl, strCompeteRuleUrl, strCompeteFamekUrl, strCompeteDayRankUrl, strCompeteHonourUrl;
    std::array<std::string, 5> arrTeamContestUrls;
    int iIfNoMoreGame = 0, iIfNo6Gold = 0, iIfNo6Diamond = 0, iIfNo4SMSPay = 0;
    int iFirstAwardDiamond = 0, iMaxSpreadUserCount = 0, iSdkMoreGame = 0, tMMCoutionOverDate = 0;
    int iUseTranditionalRes = 0, iHideCompeteRoom = 0;
    bool bMoreGameShowTag = false;
    std::string strAgentServer, iRRGameOrder, strCacheRegNickName, strCacheRegPassword, strUser;
    int iCacheRegTag = 0, iDelMoreGameRes = 0, iWarnNoWifiWhenLaunch = 0, iWarnInternetWhenLaunch = 0;
    int iIfShowDragonProtocol = 0, iCloseNobelContinueBuy = 0, iHideMallDonate = 0, iLoginAccountSaftyStatus = 0;
    int iShowSDKAccountFlag = 0, iLuaActFlag = 0, iIfShowQOZELEntrance = 0, iSiblingFeatureDate = 0;
    std::string szQOZELPkgName;
    int iGPSEnabled = 0, iX5BrowserEnabled = 0, iAgentUserInReview = 0;
};

}  // namespace vokri
