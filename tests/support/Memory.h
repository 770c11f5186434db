#pragma once

#include <fstream>
#include <string>

namespace vokri::test {

/// A figure of this process's memory in megabytes, from the line of /proc/self/status that begins with `field`, such
/// as "VmHWM:" for the peak. Writing "5" to /proc/self/clear_refs starts the peak anew.
inline double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;)
        if (word == field) status >> kilobytes;
    return kilobytes / 1024;
}

}  // namespace vokri::test
