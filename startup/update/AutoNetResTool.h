#pragma once

#include "startup/update/NetResTool.h"

namespace vokri {

/// Brings the registered modules up to date in the background, one after the other, choosing once a second.
/// A pack is only downloaded; the module's next foreground update extracts it. Failures are only logged.
class AutoNetResTool : public engine::Component {
public:
    /// Creates the lasting object on first use.
    static Ref<AutoNetResTool> GetInstance();

    /// Replaces an entry of the same name, and goes to the end of the line.
    void AddAutoResModue(std::string strModuleName, int iResVersionNum, int iDownZipFileNum);
    /// Gives every registered module one turn, and then stops.
    void StartUp();
    /// Also stops the update under way. `bCleanAll` forgets the registrations.
    void Stop(bool bCleanAll);

protected:
    void OnCreate() override;

private:
    void ChooseNextModule();
    void StartDownModu(int iIndex);
    bool IsLobbyReady() const;
    void OnBaseUrl(const NetResInfo& module, int iCode, const std::string& strInfo);

    Ref<NetResTool> m_pNetResTool;
    std::vector<NetResInfo> m_listAutoResModue;
    bool m_bStartUp = false;
    int m_iCurIndex = -1;
    /// Held while a resource query is out. Its answer counts only if this is still the same token.
    std::shared_ptr<void> m_pendingQuery;
};

}  // namespace vokri
