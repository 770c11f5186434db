#pragma once

#include <stdlib.h>

#include <string>
#include <string_view>

#include "platform/io/File.h"

namespace vokri::test {

/// A fresh, empty folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder() {
        const char* root = getenv("TMPDIR");
        m_path = engine::Path::Join(root ? root : "/tmp", "vokri-XXXXXX");
        if (!mkdtemp(m_path.data())) throw engine::IoError("cannot create " + m_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        try {
            engine::Folder::Remove(m_path);
        } catch (const engine::IoError&) {
            // A worker that is still writing here must not fail the test that has just passed.
        }
    }

    /// Absolute, without a closing "/".
    const std::string& Path() const { return m_path; }
    std::string operator/(std::string_view relative) const { return engine::Path::Join(m_path, relative); }

    /// Writes a file and the folders above it, and returns its full path.
    std::string Write(std::string_view relative, ByteView content) const {
        const std::string path = *this / relative;
        engine::Folder::CreateFor(path);
        engine::File::Write(path, content);
        return path;
    }
    std::string Write(std::string_view relative, std::string_view content) const {
        return Write(relative, engine::AsBytes(content));
    }

    /// The file's bytes exactly, as text.
    std::string Read(std::string_view relative) const {
        return std::string(engine::AsText(engine::File::Read(*this / relative)));
    }

private:
    std::string m_path;
};

}  // namespace vokri::test
