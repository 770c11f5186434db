/*
 * Keeps delayed switches in one list for the whole program and carries them out from the frame
 * callback of a single keeper object. A request creates the keeper first, since without it nothing
 * would count down. Each frame first collects what is due and then acts, because switching an
 * object can run code that adds or cancels requests.
 */
#include "scenekit/tools/DelayDo.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr std::string_view kSetActive = "SetActive";

/// Shared, so that a pass can tell whether a request is still the one that fell due.
using Request = std::shared_ptr<DelayDoIterm>;

struct Service {
    Ref<SceneObject> goDelayDo;
    std::vector<Request> m_listDelays;
};

// The service is never deleted, so calls made while the program exits still find it.
Service& TheService() {
    static auto* const service = new Service;
    return *service;
}

bool Matches(const Request& request, const Ref<SceneObject>& go, std::string_view action) {
    return go && request->gameObject == go && (action.empty() || request->strFuncName == action);
}

}  // namespace

void DelayDo::CheckInit() {
    Ref<SceneObject>& keeper = TheService().goDelayDo;
    if (keeper) return;
    keeper = SceneObject::Create("goDelayDo");
    keeper->AddComponent<DelayDo>();
    keeper->KeepAcrossScenes();
}

void DelayDo::DelayDoSetActive(const Ref<SceneObject>& go, float fDelayTime, bool bActive) {
    CheckInit();
    std::vector<Request>& pending = TheService().m_listDelays;
    const auto earlier = std::ranges::find_if(pending, [&](const Request& r) { return Matches(r, go, kSetActive); });
    Request& slot = earlier != pending.end() ? *earlier : pending.emplace_back();
    // A new pointer, not an edit in place: if A and B fall due together and A's action asks for B
    // in 2 seconds, the pass no longer finds B's old pointer in the list and leaves the new one
    // waiting.
    slot = std::make_shared<DelayDoIterm>(DelayDoIterm{std::string(kSetActive), bActive, fDelayTime, go});
}

void DelayDo::CancleDelayDo(const Ref<SceneObject>& go, std::string_view strFuncName) {
    std::erase_if(TheService().m_listDelays, [&](const Request& r) { return Matches(r, go, strFuncName); });
}

void DelayDo::CancleAllDelayDo() {
    TheService().m_listDelays.clear();
}

void DelayDo::OnFrame() {
    std::vector<Request>& pending = TheService().m_listDelays;
    std::vector<Request> due;
    for (const Request& request : pending) {
        request->fDelayTime -= Time::Delta();
        if (request->fDelayTime <= 0) due.push_back(request);
    }
    for (const Request& request : due) {
        const bool stillWanted = std::erase(pending, request) != 0;  // An earlier action may have had its say.
        if (stillWanted && request->gameObject) request->gameObject->SetActive(request->bValue);
    }
}

}  // namespace vokri::GameBase::GameTools
