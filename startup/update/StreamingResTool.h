#pragma once

#include "platform/scene/Component.h"

namespace vokri {

/// Copies the packaged files of a module that the download directory lacks, once for each content version.
class StreamingResTool : public engine::Component {
public:
    /// Only when there is something to copy.
    Delegate<void(int iTotalNum)> m_OnStreamingResStart;
    /// Always with 0. A file that could not be copied is logged, and tried again at the next start.
    Delegate<void(int iRt)> m_OnStreamingResEnd;
    Delegate<void(int iTotalNum, int iCurNum)> m_OnStreamingResProgress;

    void StartCheckRes(std::string strResName, int iResVersion);
    /// Cancels the copy; no event follows.
    void StopOutPut() { StopAllRoutines(); }

private:
    Routine Copy(std::string from, std::string to, std::string flagKey);

    std::string m_strResName;
    std::string m_strDownResPath;
    int m_iResVersion = 0;
    std::string m_strReleaseFlagKey;
};

}  // namespace vokri
