#pragma once

#include <fmt/core.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/io/File.h"

namespace vokri::test {

/// A file system of its own, of a few bytes, on a folder for as long as the object lives: for a test that must see the
/// device run out of room. It takes root to mount one; without that, `Missing` says why there is none.
class SmallFileSystem {
public:
    SmallFileSystem(std::string folder, uint64_t bytes) {
        if (geteuid() != 0) {
            m_missing = "only root may mount a file system for the test";
            return;
        }
        engine::Folder::Create(folder);
        const std::string options = fmt::format("size={},mode=700", bytes);
        if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            m_missing = fmt::format("a file system cannot be mounted here: {}", std::strerror(errno));
        else
            m_folder = std::move(folder);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem() {
        // Detached, so that a file still open elsewhere does not keep it.
        if (!m_folder.empty()) umount2(m_folder.c_str(), MNT_DETACH);
    }

    /// Empty once it is mounted.
    const std::string& Missing() const { return m_missing; }

    uint64_t FreeSpace() const { return engine::Folder::FreeSpace(m_folder).value_or(0); }

    /// Writes a file that takes all the room left.
    void Fill(const std::string& name) const {
        engine::FileStream file(engine::Path::Join(m_folder, name), engine::FileStream::Mode::Write);
        const Bytes block(64 * 1024, 0);
        try {
            while (true) file.Write(block);
        } catch (const engine::IoError&) {
            // full
        }
    }

private:
    std::string m_folder;
    std::string m_missing;
};

}  // namespace vokri::test
