#pragma once

#include "startup/update/DownloadOne.h"
#include "startup/update/ResChecker.h"

namespace vokri {

/// The checker of a module that is first installed in part. It downloads "first_files.dat" and checks only the files
/// named there; without a list that names any of them it checks them all.
class SplitResChecker : public ResChecker {
public:
    /// The object carries the downloader for as long as the list takes.
    SplitResChecker(Ref<engine::SceneObject> gameObject, Delegate<std::string(std::string_view file)> urlOf,
                    Delegate<std::string(std::string_view file)> pathOf);
    ~SplitResChecker() override;

    void StopCheck() override;
    bool IsPartial() const override { return m_listSplitUpdateFilePaths && !m_listSplitUpdateFilePaths->empty(); }

protected:
    void HandleStartCheck() override;
    bool ReadFiles() override;
    void OnResCheckEnd() override;
    void OnNoneWanted() override { m_listSplitUpdateFilePaths.reset(); }

private:
    struct InitialList;

    void OnInitialListEnd(bool downloaded);
    void TakeInitialList(InitialList& list);
    void DropDownloader();

    Ref<engine::SceneObject> m_gameObject;
    Delegate<std::string(std::string_view)> m_urlOf;
    Delegate<std::string(std::string_view)> m_pathOf;
    Ref<DownloadOne> m_downloader;
    bool m_initialListSettled = false;
    std::shared_ptr<InitialList> m_initialList;  ///< While it is read.
    std::shared_ptr<const WantedPaths> m_listSplitUpdateFilePaths;
};

}  // namespace vokri
