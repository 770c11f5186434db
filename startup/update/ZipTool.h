#pragma once

#include <functional>

#include "platform/io/Zip.h"
#include "platform/scene/Component.h"

namespace vokri {

/// Extracts one zip archive into a directory on worker threads; every event is raised on the main thread.
/// Only one archive is extracted at a time in the whole process.
class ZipTool : public engine::Component {
public:
    enum class ST { ST_NO, ST_ENTRIING, ST_WAIT_END };

    /// With the first entry, so not for an empty archive.
    Delegate<void(int64_t iEntriesTotal)> m_deleUnzipStart;
    Delegate<void(int64_t iEntries, int64_t iEntriesTotal)> m_deleUnzipProgress;
    /// 0 for success, 1 when the archive could not be read, 2 when an entry was damaged, too long, unwritable or
    /// out of bounds.
    /// The archive is closed and the tool idle by then.
    Delegate<void(int iResult, const std::string& erroInfo, const std::string& strZipFilePath)> m_deleUnzipFinished;

    /// Begins one second later. `bCleanRootDir` first deletes the directory in `strToDir` that is named like the
    /// archive without its extension. With `only`, the entries that its selection does not name are skipped, and their
    /// count is logged once; it is called on the worker, as it may read a long list. Refused, with an error in the log,
    /// while busy.
    void StartUnZip(std::string_view strZipFilePath, std::string strToDir, bool bCleanRootDir,
                    std::function<engine::ZipSelection()> only = nullptr);
    /// No event follows, and no further file appears.
    void StopUnZip();

protected:
    void OnFrame() override;
    void OnDestroy() override { StopUnZip(); }

private:
    struct Extraction;

    void CleanRootDir() const;
    void RaiseProgress(const Extraction& extraction);

    int64_t m_iEntriesExtractedPro = 0;
    std::string m_strZipFilePath;
    std::string m_strToDir;
    ST m_iState = ST::ST_NO;
    std::shared_ptr<Extraction> m_extraction;
};

}  // namespace vokri
