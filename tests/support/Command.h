#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Text.h"

namespace vokri::test {

/// How a program ended.
struct CommandResult {
    int status = 0;      ///< 128 + the signal, when one ended it.
    std::string output;  ///< Standard output and standard error together.
};

/// Runs a program to its end.
inline CommandResult RunCommand(const std::vector<std::string>& arguments) {
    std::string line = "exec 2>&1";
    for (const std::string& argument : arguments) line += " '" + engine::Replace(argument, "'", R"('\'')") + "'";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + line);

    CommandResult result;
    char buffer[4096];
    while (const size_t count = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, count);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace vokri::test
