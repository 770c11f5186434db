#pragma once

#include <fmt/core.h>

#include "tests/support/Process.h"

namespace vokri::test {

/// Debian's nginx, serving the files of one folder on a loopback port for as long as this object lives.
class Nginx {
public:
    struct Options {
        /// A PEM file with a certificate and its key: the server then speaks HTTPS only.
        std::string certificate;
        /// More of the server block, such as `location` blocks that answer with redirects.
        std::string rules;
    };

    explicit Nginx(const std::string& root, const Options& options = {})
        : m_secure(!options.certificate.empty()),
          m_process({"nginx", "-p", m_folder.Path(), "-e", "stderr", "-c", WriteConfiguration(root, options)}) {
        if (!WaitForPort(m_port)) throw std::runtime_error("nginx did not start: " + m_process.Output());
    }

    std::string Url(const std::string& target) const {
        return fmt::format("{}://127.0.0.1:{}{}", m_secure ? "https" : "http", m_port, target);
    }

private:
    std::string WriteConfiguration(const std::string& root, const Options& options) const {
        const std::string tls =
            options.certificate.empty()
                ? ""
                : fmt::format(R"(ssl_certificate "{0}"; ssl_certificate_key "{0}";)", options.certificate);
        // Without a master process nginx keeps the user that started it, who can read the folder.
        engine::File::Write(m_folder / "nginx.conf",
                            fmt::format(R"(
            daemon off; master_process off; pid nginx.pid; events {{}}
            http {{
                access_log off; sendfile on;
                client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp;
                uwsgi_temp_path temp; scgi_temp_path temp;
                server {{ listen 127.0.0.1:{}{}; root "{}"; {} {} }}
            }})",
                                        m_port, m_secure ? " ssl" : "", root, tls, options.rules));
        return m_folder / "nginx.conf";
    }

    const bool m_secure;
    TempFolder m_folder;
    uint16_t m_port = FreePort();
    ChildProcess m_process;
};

}  // namespace vokri::test
