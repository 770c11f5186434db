#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace vokri::test {

/// A program that runs beside the test. It and its own children are killed when this object goes.
class ChildProcess {
public:
    /// The first word is a path, or a name to look for in PATH and /usr/sbin. `environment` holds "NAME=value" texts
    /// to add. A program that cannot be started ends with status 127.
    explicit ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment = {});
    ~ChildProcess();

    int Id() const { return m_id; }
    bool IsRunning();
    /// The exit status, or 128 plus the signal that ended it; nothing if it still runs after that long.
    std::optional<int> Wait(double seconds = 60);
    /// Gives it no chance to clean up, and returns once it is gone.
    void Kill();

    /// Standard output and standard error so far, together.
    std::string Output() const { return m_folder.Read("output"); }

private:
    TempFolder m_folder;
    int m_id = 0;
    std::optional<int> m_status;
};

/// A loopback port that nothing listens on now, for a program that cannot let the system choose.
uint16_t FreePort();
/// Waits until something accepts connections on that loopback port.
[[nodiscard]] bool WaitForPort(uint16_t port);

// Of this process, for finding leaks.
size_t ThreadCount();
size_t DescriptorCount();

}  // namespace vokri::test
