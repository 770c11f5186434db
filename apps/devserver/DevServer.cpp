/*
 * Every HTTP request enters through `Answer`, on a thread of the HTTP server. `Route` chooses by
 * method first and then by path, and the helpers produce the lobby, file, address or DNS reply.
 * The installed fault sees the finished reply last, error replies included. The lobby answers, the
 * fault and the message log are shared between those threads and the owner of the server, under
 * one mutex.
 */
#include "apps/devserver/DevServer.h"

#include <fmt/core.h>

#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/io/Crypto.h"
#include "platform/io/File.h"

namespace vokri::devserver {

using namespace engine;
using Request = HttpServer::Request;
using Reply = HttpServer::Reply;

namespace {

constexpr std::string_view kFilesPrefix = "/files/";
constexpr std::string_view kCustomPrefix = "/local/android/";
constexpr std::string_view kReleasePrefix = "/update/android/";

// Gives the first match exactly as it was sent, without decoding it. In a target without '?',
// `find` gives npos, which wraps to 0 when 1 is added, so the whole target is searched.
std::string QueryValue(const Request& request, const std::string& name) {
    const std::string_view query = std::string_view(request.target).substr(request.target.find('?') + 1);
    for (const std::string& pair : Split(query, '&'))
        if (pair.starts_with(name + "=")) return pair.substr(name.size() + 1);
    return {};
}

/// This server has one version of each module: "maingame_617.zip" is "maingame.zip".
std::string WithoutVersion(std::string path) {
    const size_t start = path.find('_');
    // In "maingame_617.zip" the underscore is at 8 and the first character after the digits at 12,
    // so four characters go. When the digits end the text, the count is huge and `erase` stops at
    // the end.
    if (start != path.npos) path.erase(start, path.find_first_not_of("0123456789", start + 1) - start);
    return path;
}

// A `dn` that is not valid hex is decrypted as empty input. Whatever the decryption throws reaches
// the client as the 400 of `Answer`.
Reply AnswerDns(const Request& request) {
    const std::string key = Settings::Require("http_dns_key");
    // The name does not matter, but it must have been encrypted with the key.
    Des::Decrypt(AsBytes(key), FromHex(QueryValue(request, "dn")).value_or(Bytes()));
    return {.body = ToHex(Des::Encrypt(AsBytes(key), AsBytes("127.0.0.1")))};
}

}  // namespace

DevServer::DevServer(std::string root, uint16_t httpPort, uint16_t gamePort)
    : m_root(std::move(root)),
      m_game(gamePort),
      m_http([this](const Request& request) { return Answer(request); }, httpPort) {}

// The "/lobby" path is arbitrary, because `Route` takes every POST for the lobby.
std::string DevServer::NetConfig() const {
    std::string text;
    for (const char* section : {"test", "directed", "release"})
        text += fmt::format(
            "[{0}]\nhttp_url={1}/lobby?v=\nget_res_down_url={1}/GetResDownUrl.do?\n"
            "game_server=127.0.0.1:{2}\n\n",
            section, Url(), GamePort());
    return text;
}

// Takes effect with the next lobby message, since `AnswerLobby` holds the same mutex while it
// writes a reply.
void DevServer::SetAnswers(LobbyAnswers answers) {
    const std::lock_guard lock(m_mutex);
    m_answers = std::move(answers);
}

// The fault runs with the mutex held, so it must not call `SetFault`, `SetAnswers` or
// `LobbyMessages` itself.
void DevServer::SetFault(Fault fault) {
    const std::lock_guard lock(m_mutex);
    m_fault = std::move(fault);
}

std::vector<LobbyMessage> DevServer::LobbyMessages() const {
    const std::lock_guard lock(m_mutex);
    return m_messages;
}

Reply DevServer::Answer(const Request& request) {
    Reply reply;
    try {
        reply = Route(request);
    } catch (const std::exception& error) {
        reply = {400, error.what()};
    }
    // Taken only after routing: `AnswerLobby` locks the same mutex, which is not recursive.
    const std::lock_guard lock(m_mutex);
    if (m_fault) m_fault(request, reply);
    return reply;
}

Reply DevServer::Route(const Request& request) {
    const std::string& path = request.path;
    if (request.method == "POST") return AnswerLobby(request);
    if (path.starts_with(kFilesPrefix)) return AnswerFile(request, path.substr(kFilesPrefix.size()));
    for (const std::string_view prefix : {kCustomPrefix, kReleasePrefix})
        if (path.starts_with(prefix)) return AnswerFile(request, WithoutVersion(path.substr(prefix.size())));
    if (path.ends_with("/GetResDownUrl.do")) return {.body = ModuleUrl(WithoutVersion(QueryValue(request, "v")))};
    if (path == "/d") return AnswerDns(request);
    return {404};
}

Reply DevServer::AnswerLobby(const Request& request) {
    const std::optional<LobbyMessage> message = ReadLobbyForm(request.body, Settings::Require("lobby_salt"));
    if (!message) return {403, "the signature is wrong"};

    const std::lock_guard lock(m_mutex);
    // Logged before the type is looked up, so messages that get "unknown message type" are in the
    // log too.
    m_messages.push_back(*message);
    const std::optional<Bytes> answer = AnswerLobbyMessage(*message, m_answers);
    return answer ? Reply{200, ToHex(*answer, HexCase::Upper)} : Reply{400, "unknown message type"};
}

Reply DevServer::AnswerFile(const Request& request, std::string_view path) const {
    // A path that leads out of the root gets the same 404 as a missing file.
    const std::optional<std::string> file = Path::Inside(m_root, path);
    if (!file || !File::Exists(*file)) return {404};
    return HttpServer::File(request, std::string(AsText(File::Read(*file))));
}

}  // namespace vokri::devserver
