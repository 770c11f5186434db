#pragma once

#include <memory>
#include <unordered_set>

#include "platform/base/Event.h"
#include "startup/update/FileList.h"

namespace vokri {

/// Compares a module directory with its downloaded "files.dat" on a worker thread, and reports what must be fetched.
///
/// The quick scan only looks whether each file is there; the CRC scan reads them all and deletes those that differ.
/// A missing file counts as present when the app's package holds the same version of it, except for the asset map.
/// Its owner calls `Update` once a frame, and every event is raised from there.
class ResChecker {
public:
    enum class CHECK_ST { ST_NO, ST_START, ST_CHECK_NEED_DOWN, ST_DOWN_INIT_FILE };

    Delegate<void(int iTotal)> m_OnResCheckerStart;
    /// `subVersion` names the pack that holds the checked files: "" or "_init".
    /// The entries are the listener's to keep.
    Delegate<void(FileList listNeedDown, const std::string& subVersion)> m_OnResCheckerEnd;
    /// `iCurNum` counts from 1, and reaches `iTotal` before the end.
    Delegate<void(const std::string& strResName, int iTotal, int iCurNum)> m_OnResCheckerProgress;
    Delegate<void()> m_OnResCheckStoped;

    bool m_bUseDplus = true;
    bool m_bBreakResume = true;
    bool m_bQuickCheck = false;  ///< Read after the start event.

    ResChecker() = default;
    ResChecker(const ResChecker&) = delete;
    virtual ~ResChecker();

    void SetUseDplus(bool bUseDplus) { m_bUseDplus = bUseDplus; }
    void SetBreakResume(bool bBreakResume) { m_bBreakResume = bBreakResume; }
    /// The entries of the module's list as its download read them, for the next start; without them the checker
    /// reads the list itself.
    void SetFileList(std::shared_ptr<const FileList> files) { m_givenFiles = std::move(files); }

    /// Ignored during a check. `strDownDirPath` ends in "/" and must exist.
    void StartCheck(std::string_view strDownDirPath, std::string strResModuleName);
    /// From this call on no file is deleted. The next `Update` raises the stopped event.
    virtual void StopCheck();
    void Update();
    /// Whether only some of the listed files are checked. Known from the start event on.
    virtual bool IsPartial() const { return false; }

protected:
    /// The paths whose entries alone are to be checked.
    using WantedPaths = std::unordered_set<std::string>;

    /// Called by each step until the scan begins: the first call has the list read, a later one finds it read.
    virtual void HandleStartCheck();
    /// Has the list read into `m_listFiles` on the thread pool, as no frame waits for a list of any length.
    virtual bool ReadFiles();
    virtual void OnResCheckEnd();
    /// The list names none of the paths asked for, so all of it is checked.
    virtual void OnNoneWanted() {}

    /// Only the entries with these paths, unless the list names none of them; all for none.
    bool ReadFilesWhere(std::shared_ptr<const WantedPaths> wanted);
    void EndWith(const std::string& subVersion);
    const std::string& DownloadRoot() const { return m_strDownDirPath; }
    std::string ModuleDirectory() const;

    CHECK_ST m_state = CHECK_ST::ST_NO;
    std::shared_ptr<const FileList> m_listFiles = std::make_shared<const FileList>();

private:
    struct Reading;
    struct Scan;

    void TakeFiles(Reading& reading);

    void LoadPackagedList();
    void Step();
    void RaiseProgress(int index);

    std::string m_strDownDirPath;
    std::string m_strResModuleName;
    CrcByPath m_dirStreamFilesCrc;
    bool m_bNextStop = false;
    std::shared_ptr<const FileList> m_givenFiles;
    std::shared_ptr<Reading> m_reading;
    std::shared_ptr<Scan> m_scan;
};

}  // namespace vokri
