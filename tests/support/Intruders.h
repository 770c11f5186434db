#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vokri::test {

/// What may stand where the app expects a regular file of its own: a link to a device, which reads without end, and a
/// pipe, whose open or read waits for a writer that never comes.
struct Intruder {
    const char* what;
    std::filesystem::file_type type;
    /// Puts it at `path`, where nothing stands yet.
    void (*put)(const std::string& path);
};

inline constexpr Intruder kIntruders[] = {
    {"a link to a device", std::filesystem::file_type::symlink,
     [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
    {"a pipe", std::filesystem::file_type::fifo,
     [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
};

}  // namespace vokri::test
