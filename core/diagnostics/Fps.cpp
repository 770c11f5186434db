#include "core/diagnostics/Fps.h"

#include "platform/base/Number.h"
#include "platform/device/Overlay.h"
#include "platform/scene/Time.h"

namespace vokri {

using namespace engine;

bool Fps::isStartFps = false;
Ref<Fps> Fps::mySelf;

void Fps::Describe(Type<Fps>& type) {
    type.Base<Component>()
        .Field("f_UpdateInterval", &Fps::f_UpdateInterval)
        .Method("StartFps", &Fps::StartFps)
        .Method("EndFps", &Fps::EndFps);
}

void Fps::StartFps() {
    f_LastTime = Time::Real();
    f_Frames = totalFps = 0;
    countFps = countFps25 = 0;
    isStartFps = true;
}

void Fps::EndFps() {
    isStartFps = false;
}

void Fps::OnFirstFrame() {
    mySelf = this;
}

void Fps::OnFrame() {
    if (!isStartFps) return;
    ++f_Frames;
    const float now = Time::Real();
    if (now <= f_LastTime + f_UpdateInterval) return;

    fps = Parse<float>(ToFixed(f_Frames / (now - f_LastTime), 1));
    f_Frames = 0;
    f_LastTime = now;
    totalFps += fps;
    ++countFps;
    if (fps >= 25) ++countFps25;
}

void Fps::OnLateFrame() {
    const std::string text = "FPS:" + ToText(fps);
    Overlay::Add({text, Rect{10, 10, 100, 20}, kBlack});
    Overlay::Add({text, Rect{9, 9, 100, 20}, kWhite});
}

}  // namespace vokri
