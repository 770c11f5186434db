#include "tests/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/io/Tcp.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {
using namespace engine;

namespace {

/// `texts`, then those of `inherited` ("NAME=value") whose names `texts` do not set: a shell takes the last of two
/// settings of a name, the C library the first, and either must see the one given.
std::vector<char*> Pointers(const std::vector<std::string>& texts, char** inherited = nullptr) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    const auto isGiven = [&](std::string_view variable) {
        const std::string_view name = variable.substr(0, variable.find('=') + 1);
        return std::ranges::any_of(texts, [&](const std::string& text) { return text.starts_with(name); });
    };
    for (; inherited && *inherited; ++inherited)
        if (!isGiven(*inherited)) pointers.push_back(*inherited);
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    // The child of a process with threads must not allocate, so everything is made ready first.
    const std::string output = m_folder.Write("output", "");
    const std::string asDaemon = "/usr/sbin/" + command.at(0);
    const std::vector<char*> arguments = Pointers(command);
    const std::vector<char*> variables = Pointers(environment, environ);

    m_id = fork();
    if (m_id < 0) throw IoError("cannot start " + command[0]);
    setpgid(m_id, m_id);  // on both sides, as either may run first
    if (m_id > 0) return;

    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes leaves nothing running
    const int file = open(output.c_str(), O_WRONLY | O_APPEND);
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0u, 0);
    execvpe(arguments[0], arguments.data(), variables.data());
    execve(asDaemon.c_str(), arguments.data(), variables.data());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    Kill();
}

bool ChildProcess::IsRunning() {
    int status = 0;
    if (!m_status && waitpid(m_id, &status, WNOHANG) == m_id)
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return !m_status;
}

std::optional<int> ChildProcess::Wait(double seconds) {
    return WaitUntil([this] { return !IsRunning(); }, std::chrono::duration<double>(seconds)) ? m_status : std::nullopt;
}

void ChildProcess::Kill() {
    if (m_status) return;  // its id may belong to another process by now
    kill(-m_id, SIGKILL);
    Wait();
}

uint16_t FreePort() {
    return TcpListener().Port();
}

bool WaitForPort(uint16_t port) {
    return WaitUntil([port] {
        try {
            const TcpSocket probe("127.0.0.1", port, 1000);
            return true;
        } catch (const SocketError&) {
            return false;
        }
    });
}

size_t ThreadCount() {
    return Folder::Folders("/proc/self/task").size();
}

size_t DescriptorCount() {
    return Folder::Files("/proc/self/fd").size();
}

}  // namespace vokri::test
