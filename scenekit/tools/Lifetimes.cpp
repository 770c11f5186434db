/*
 * Components that stamp a start time, compare it with real time each frame and, once `fLife` is
 * exceeded, call the derived `Expire`.
 */
#include "scenekit/tools/Lifetimes.h"

#include "platform/scene/Time.h"

namespace vokri::VelmoraCommon {
using namespace engine;

void Lifetime::Describe(Type<Lifetime>& type) {
    type.Base<Component>().Field("fLife", &Lifetime::fLife);
}

void Lifetime::Restart() {
    fTimer = Time::Real();
}

void Lifetime::OnFrame() {
    if (Time::Real() > fTimer + fLife) Expire();
}

void AutoDestroy::Expire() {
    Destroy(Object());
}

void AutoDisappear::Describe(Type<AutoDisappear>& type) {
    type.Base<Lifetime>().Method("Rest", &AutoDisappear::Rest);
}

void AutoDisappear::Rest() {
    Restart();
    SetEnabled(false);
}

void AutoDisappear::Expire() {
    Object()->SetActive(false);
    // Left on, it would hide the object again as soon as it was shown, because the old start time
    // still stands.
    SetEnabled(false);
}

}  // namespace vokri::VelmoraCommon
