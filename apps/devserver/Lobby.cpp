/*
 * Decodes and verifies a lobby form, then finds the handler for its type in a table and lets it
 * write the reply. The handlers keep no state: what they say comes from the message, from
 * `LobbyAnswers` or from constants. A reply has no field names, so the order and width of the
 * writes are the protocol.
 */
#include "apps/devserver/Lobby.h"

#include <ctime>

#include "core/streams/DataInputStream.h"
#include "core/streams/DataOutputStream.h"
#include "platform/io/Digest.h"
#include "platform/io/Json.h"

namespace vokri::devserver {

using namespace engine;

namespace {

// An MD5 digest written as hex characters.
constexpr size_t kSignatureSize = 32;

using Request = const LobbyMessage&;
using Reply = DataOutputStream&;

void CheckVersion(Request request, const LobbyAnswers& answers, Reply reply) {
    const int appVersion = DataInputStream(request.bytes, 20).ReadInt();
    reply.WriteInt(answers.versionResult);
    // Repeats the app's own version when it is up to date and otherwise names the next one: with a
    // result of 2, 616 is answered with 617.
    reply.WriteInt(appVersion + (answers.versionResult != 0));
    reply.WriteInt(static_cast<int32_t>(std::time(nullptr)));
    reply.WriteEmpty(12);
    // When the app is up to date these two fields are left out altogether, and the resource id
    // follows directly.
    if (answers.versionResult != 0) {
        reply.WriteString(answers.updateText, 256);
        reply.WriteString(answers.updateUrl, 128);
    }
    reply.WriteInt(answers.globalRid);
    reply.WriteInt(0);
}

// Serves two message types and gives everyone the same guest, whatever the message holds.
void LogIn(Request, const LobbyAnswers&, Reply reply) {
    reply.WriteInt(0);
    reply.WriteString("guest", 20);
    reply.WriteInt(1001);
    reply.WriteString("local", 20);
    reply.WriteString("Guest", 32);
    reply.WriteEmpty(112);
}

void GiveAuthorisationInfo(Request, const LobbyAnswers&, Reply reply) {
    reply.WriteInt(0);
    reply.WriteString("local-authorisation", 512);
}

void RedeemAuthorisationCode(Request, const LobbyAnswers& answers, Reply reply) {
    reply.WriteInt(0);
    // The client gets the identity as JSON text inside a single string field.
    reply.WriteString(Json().Set("cardName", answers.oneKeyName).Set("cardID", answers.oneKeyNumber).Dump(), 512);
}

void GiveClientPassword(Request request, const LobbyAnswers&, Reply reply) {
    reply.WriteInt(DataInputStream(request.bytes, 8).ReadInt());
    reply.WriteString("local", 128);
}

// Also called by `ChooseMiniGame`. The text is present only after a refusal.
void CheckIdentity(Request, const LobbyAnswers& answers, Reply reply) {
    reply.WriteInt(answers.identityRefusal.empty() ? 0 : 1);
    if (!answers.identityRefusal.empty()) reply.WriteString(answers.identityRefusal, 128);
}

void ChooseMiniGame(Request request, const LobbyAnswers& answers, Reply reply) {
    constexpr int kIdentityCheck = 2;
    // The JSON begins after 8 bytes. The minimum keeps `substr` from throwing for a shorter
    // message, which gives an empty text instead.
    const Json query = Json::Parse(AsText(request.bytes).substr(std::min<size_t>(8, request.bytes.size())));
    // An absent key counts as 0.
    const auto number = [&](std::string_view key) { return query.Find(key) ? query.Find(key)->AsInteger() : 0; };
    const int operation = static_cast<int>(number("iOperateType"));
    // Only a refusal takes the short form. An identity check that passes gets the full record
    // below, with its operation repeated in it.
    if (operation == kIdentityCheck && !answers.identityRefusal.empty()) return CheckIdentity(request, answers, reply);

    reply.WriteInt(0);
    // A configured game wins; with 0, a query whose "mGameId" is 12 gets 12 back.
    reply.WriteInt(answers.miniGameId != 0 ? answers.miniGameId : static_cast<int>(number("mGameId")));
    reply.WriteEmpty(80);  // no awards
    reply.WriteInt(answers.globalRid);
    reply.WriteInt(answers.miniGameStartShow);
    reply.WriteInt(1);  // landscape
    reply.WriteInt(operation);
    reply.WriteString(answers.miniGameWebUrl, 256);
    reply.WriteString(answers.videoUrl, 256);
    reply.WriteInt(0);  // not directed
    reply.WriteString(answers.miniGameResVersion, 32);
}

void GiveVideoUrl(Request, const LobbyAnswers& answers, Reply reply) {
    reply.WriteString(answers.videoUrl, 256);
}

void Acknowledge(Request, const LobbyAnswers&, Reply reply) {
    reply.WriteInt(0);
}

// Searched from the top by `AnswerLobbyMessage`; a new message type needs only a handler and a row
// here.
constexpr std::pair<int, void (*)(Request, const LobbyAnswers&, Reply)> kHandlers[] = {
    {2, CheckVersion},
    {3, LogIn},
    {18, LogIn},
    {2617, GiveAuthorisationInfo},
    {2624, RedeemAuthorisationCode},
    {4147, GiveClientPassword},
    {4162, ChooseMiniGame},
    {4163, CheckIdentity},
    {4164, GiveVideoUrl},
    {6706, Acknowledge},
    {12292, Acknowledge},
};

}  // namespace

std::optional<LobbyMessage> ReadLobbyForm(std::string_view form, std::string_view salt) {
    const std::optional<Bytes> bytes = form.starts_with("v=") ? FromHex(form.substr(2)) : std::nullopt;
    // The least is two 16-bit numbers and the signature, which also keeps the subtraction below
    // from wrapping.
    if (!bytes || bytes->size() < 4 + kSignatureSize) return std::nullopt;

    const std::string_view message = AsText(*bytes).substr(0, bytes->size() - kSignatureSize);
    // Of 50 bytes, the first 18 are the message and the last 32 the signature. It is compared as
    // text, so lower-case hex digits do not match.
    if (AsText(*bytes).substr(message.size()) != ToHex(Md5(AsBytes(std::string(message).append(salt))), HexCase::Upper))
        return std::nullopt;

    DataInputStream head(*bytes);
    // Braces evaluate from left to right, so the type is read before the game id. The stored bytes
    // keep these four, and offsets in the handlers count from the start of the message.
    return LobbyMessage{head.ReadUShort(), head.ReadUShort(), ToBytes(message)};
}

// Exceptions from a handler, such as for a malformed query, pass through to the caller.
std::optional<Bytes> AnswerLobbyMessage(const LobbyMessage& message, const LobbyAnswers& answers) {
    for (const auto& [type, handler] : kHandlers) {
        if (type != message.type) continue;
        DataOutputStream reply;
        handler(message, answers, reply);
        return reply.ToByteArray();
    }
    return std::nullopt;
}

}  // namespace vokri::devserver
