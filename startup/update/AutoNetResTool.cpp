/*
 * Works through a list of modules with a single NetResTool. StartUp clears the marks of the last
 * run and starts a repeating tick. A tick that finds nothing under way takes the first unmarked
 * module, marks it and sends its resource query; the answer configures the tool and starts the
 * download. When no unmarked module is left, the tick stops the run itself.
 */
#include "startup/update/AutoNetResTool.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/log/ULog.h"
#include "startup/lobby/ResourceQuery.h"
#include "startup/lobby/TQHttpLogicLayer.h"

namespace vokri {

using namespace engine;

namespace {

Ref<AutoNetResTool> g_autoNetResTool;

}  // namespace

Ref<AutoNetResTool> AutoNetResTool::GetInstance() {
    if (!g_autoNetResTool) {
        const Ref<SceneObject> keeper = SceneObject::Create("AutoNetResTool");
        keeper->KeepAcrossScenes();
        g_autoNetResTool = keeper->AddComponent<AutoNetResTool>();
    }
    return g_autoNetResTool;
}

void AutoNetResTool::OnCreate() {
    m_pNetResTool = AddComponent<NetResTool>();
    m_pNetResTool->m_bSilent = true;
    m_pNetResTool->SetMultiThreadNum(NetResTool::DefaultDownloadMultiNum());
}

void AutoNetResTool::AddAutoResModue(std::string strModuleName, int iResVersionNum, int iDownZipFileNum) {
    std::erase_if(m_listAutoResModue, [&](const NetResInfo& module) { return module.strModuleName == strModuleName; });
    m_listAutoResModue.push_back(
        {.strModuleName = strModuleName, .iResVersionNum = iResVersionNum, .iDownZipFileNum = iDownZipFileNum});
    ULog::Log(ULog::_DEBUG, fmt::format("AutoNetResTool.AddAutoResModue moduName={},version={},listCnt={}",
                                        strModuleName, iResVersionNum, m_listAutoResModue.size()));
}

void AutoNetResTool::StartUp() {
    ULog::Log(ULog::_DEBUG, "AutoNetResTool.StartUp in");
    // A second call during a run changes nothing; Stop clears the flag again.
    if (std::exchange(m_bStartUp, true)) return;
    ULog::Log(ULog::_DEBUG, "AutoNetResTool.StartUp ok");
    for (NetResInfo& module : m_listAutoResModue) module.bHasUpdate = false;
    CallRepeating("Tick", 1, 1, [this] { ChooseNextModule(); });
}

void AutoNetResTool::Stop(bool bCleanAll) {
    m_bStartUp = false;
    // Dropping the token makes the answer of a query still out count for nothing, so it cannot
    // start a download after the stop.
    m_pendingQuery.reset();
    m_pNetResTool->StopDown();
    m_iCurIndex = -1;
    if (bCleanAll) m_listAutoResModue.clear();
    // Ends the tick. Stop can itself be running inside that tick, when ChooseNextModule finds no
    // module left.
    CancelAllCalls();
}

void AutoNetResTool::ChooseNextModule() {
    // The token covers the time until the query is answered, and IsRuning the download after it.
    if (m_pendingQuery || m_pNetResTool->IsRuning())
        return ULog::Log(ULog::_DEBUG, "AutoNetResTool netResTool Runing--");

    // Marks of true, true, false choose index 2. The search starts at the front each time, so list
    // order is the order of turns.
    const auto next = std::ranges::find(m_listAutoResModue, false, &NetResInfo::bHasUpdate);
    if (next == m_listAutoResModue.end())
        Stop(false);
    else
        StartDownModu(static_cast<int>(next - m_listAutoResModue.begin()));
}

void AutoNetResTool::StartDownModu(int iIndex) {
    if (iIndex < 0 || std::cmp_greater_equal(iIndex, m_listAutoResModue.size()))
        return ULog::Log(ULog::_ERROR, fmt::format("AutoNetResTool.StartDownModu error Index={},Count={}", iIndex,
                                                   m_listAutoResModue.size()));
    ULog::Log(ULog::_DEBUG, fmt::format("AutoNetResTool.StartDownModu enter iCurIndex={}", iIndex));
    // Ends the whole run, not just this turn. The module is still unmarked, and StartUp has to be
    // called again.
    if (!IsLobbyReady()) return Stop(false);

    m_iCurIndex = iIndex;
    NetResInfo& module = m_listAutoResModue[m_iCurIndex];
    // The mark means that the module has had its turn, not that it succeeded. Set before the
    // query, it keeps a failing module from being chosen again on each tick.
    module.bHasUpdate = true;

    const ResourceQuery query = ResourceQuery::For(module.strModuleName, module.iResVersionNum);
    query.Configure(*m_pNetResTool);
    ULog::Log(ULog::_DEBUG, fmt::format("AutoNetResTool.StartDownModu {} strUrlTemp = {}", query.Kind(), query.url));
    // Created before Send, so that even an immediate answer finds it alive. This member is its one
    // owner, as the callback holds it weakly.
    m_pendingQuery = std::make_shared<bool>();
    // The callback takes its own copy of the entry, so the list may change while the query is out.
    query.Send([self = Ref(this), wanted = std::weak_ptr(m_pendingQuery), module](int code, const std::string& text) {
        if (self && !wanted.expired()) self->OnBaseUrl(module, code, text);
    });
}

bool AutoNetResTool::IsLobbyReady() const {
    const Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    if (!layer || !layer->HasInit()) {
        ULog::Log(ULog::_ERROR, "AutoNetResTool.StartDownModu  tqHttp.HasInit = false");
        return false;
    }
    // An app that needs a global id must already have one above 0; for others its value does not
    // matter here.
    if (const HttpAppInfo& app = layer->m_AppInfo; app.bNeedResGlobalRid && app.iResGlobalRid <= 0) {
        ULog::Log(ULog::_ERROR, fmt::format("AutoNetResTool.StartDownModu  ResGlobalRid = {}", app.iResGlobalRid));
        return false;
    }
    return true;
}

void AutoNetResTool::OnBaseUrl(const NetResInfo& module, int iCode, const std::string& strInfo) {
    // Cleared before the code is looked at, so a failed query also frees the next tick to go on
    // with another module.
    m_pendingQuery.reset();
    if (iCode != 0)
        return ULog::Log(
            ULog::_ERROR,
            fmt::format("AutoNetResTool.StartDownModu 获取资源下载路径失败 => iCode:{}, strInfo: {}", iCode, strInfo));
    ULog::Log(ULog::_DEBUG, "AutoNetResTool.StartDownModu GetResDownInfo => strInfo: " + strInfo);

    const HttpAppInfo& app = AppInfo();
    m_pNetResTool->ResetResInfo(module.strModuleName, module.iResVersionNum, strInfo, true);
    // -1 stands for an app that needs no global id.
    m_pNetResTool->m_iResGlobalRid = app.bNeedResGlobalRid ? app.iResGlobalRid : -1;
    m_pNetResTool->m_iDownZipFileNum = module.iDownZipFileNum;
    m_pNetResTool->m_iDownZipFileRate = module.fDownZipFileRate;
    m_pNetResTool->StartDown();
}

}  // namespace vokri
