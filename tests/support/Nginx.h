#pragma once

#include <fmt/core.h>

#include "tests/support/Process.h"

namespace vokri::test {

/// Debian's nginx, serving the files of one folder on a loopback port for as long as this object lives.
class Nginx {
public:
    explicit Nginx(const std::string& root)
        : m_process({"nginx", "-p", m_folder.Path(), "-e", "stderr", "-c", WriteConfiguration(root)}) {
        if (!WaitForPort(m_port)) throw std::runtime_error("nginx did not start: " + m_process.Output());
    }

    std::string Url(const std::string& target) const { return fmt::format("http://127.0.0.1:{}{}", m_port, target); }

private:
    std::string WriteConfiguration(const std::string& root) const {
        // Without a master process nginx keeps the user that started it, who can read the folder.
        engine::File::Write(m_folder / "nginx.conf", fmt::format(R"(
            daemon off; master_process off; pid nginx.pid; events {{}}
            http {{
                access_log off; sendfile on;
                client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp;
                uwsgi_temp_path temp; scgi_temp_path temp;
                server {{ listen 127.0.0.1:{}; root "{}"; }}
            }})",
                                                                 m_port, root));
        return m_folder / "nginx.conf";
    }

    TempFolder m_folder;
    uint16_t m_port = FreePort();
    ChildProcess m_process;
};

}  // namespace vokri::test
