/*
 * Keeps the installed host application and routes calls between it and the app. Current gives
 * access to the host, and SendMessage carries its messages to the world.
 */
#include "platform/device/Host.h"

#include <fmt/core.h>

#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

std::shared_ptr<Host>& Installed() {
    static auto* const host = new std::shared_ptr<Host>;
    return *host;
}

}  // namespace

HostObject HostObject::CurrentActivity() {
    return HostObject{std::string(Host::kPlayerClass)}.Call<HostObject>("currentActivity");
}

Host& Host::Current() {
    // Callers get a reference, so a missing host is reported as an exception.
    if (!Installed()) throw HostError("There is no host application");
    return *Installed();
}

void Host::Install(std::shared_ptr<Host> host) {
    Installed() = std::move(host);
}

void Host::SendMessage(std::string objectName, std::string method, std::string text) {
    // Delivery is posted rather than made here, so the closure takes ownership of the strings,
    // which must outlast this call.
    World::Get().Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        World::Get().SendMessage(objectName, method, text);
    });
}

void detail::ThrowBadHostResult(const HostCall& call) {
    throw HostError(fmt::format("{}.{} answered with another type", call.target.className, call.method));
}

}  // namespace vokri::engine
