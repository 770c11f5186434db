#pragma once

#include <mutex>

#include "apps/devserver/EchoServer.h"
#include "apps/devserver/HttpServer.h"
#include "apps/devserver/Lobby.h"

namespace vokri::devserver {

/// Stands in for all of the game's servers, on the loopback address. Its salt and key come from `Settings`.
///
///   POST anywhere                      the lobby
///   GET  .../GetResDownUrl.do?v=M_N    the resource query: the base URL of module M
///   GET  /files/PATH                   the files below the root, with HEAD and ranges
///   GET  /local/android/M_N...         the same files, as the test panel's custom server names them
///   GET  /update/android/M_N...        the same files, as the release endpoint of scene games names them
///   GET  /d?dn=...                     HTTP DNS: every host is this machine
class DevServer {
public:
    /// May change a reply before it is sent. Runs on the server's threads, one call at a time.
    using Fault = std::function<void(const HttpServer::Request&, HttpServer::Reply&)>;

    /// `root` holds what `vokri-pack` has published. With a port of 0 the system chooses one.
    explicit DevServer(std::string root, uint16_t httpPort = 0, uint16_t gamePort = 0);

    std::string Url(const std::string& target = "") const { return m_http.Url(target); }
    std::string ModuleUrl(const std::string& module) const { return Url("/files/" + module); }
    uint16_t GamePort() const { return m_game.Port(); }
    /// A "net.txt" that sends every environment here.
    std::string NetConfig() const;

    void SetAnswers(LobbyAnswers answers);
    void SetFault(Fault fault);

    HttpServer& Http() { return m_http; }
    /// The lobby messages so far whose signature was right.
    std::vector<LobbyMessage> LobbyMessages() const;

private:
    HttpServer::Reply Answer(const HttpServer::Request& request);
    HttpServer::Reply Route(const HttpServer::Request& request);
    HttpServer::Reply AnswerLobby(const HttpServer::Request& request);
    HttpServer::Reply AnswerFile(const HttpServer::Request& request, std::string_view path) const;

    const std::string m_root;

    mutable std::mutex m_mutex;
    LobbyAnswers m_answers;
    Fault m_fault;
    std::vector<LobbyMessage> m_messages;

    // Last, so that their threads end before the rest goes.
    EchoServer m_game;
    HttpServer m_http;
};

}  // namespace vokri::devserver
