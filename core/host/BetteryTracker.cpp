#include "core/host/BetteryTracker.h"

#include <fmt/core.h>

#include "core/host/Power.h"
#include "platform/base/Number.h"
#include "platform/device/Overlay.h"
#include "platform/scene/Time.h"

namespace vokri {

using namespace engine;

void BetteryTracker::OnFrame() {
    if (Time::Now() - t <= 1) return;
    t = Time::Now();
    e = Power::electricity();
}

void BetteryTracker::OnLateFrame() {
    const int capacity = Power::capacity();
    const float voltage = Power::voltage();
    Overlay::Add({fmt::format("<size=50>电池总容量{0}毫安,电压{1}伏</size>", capacity, ToText(voltage))});
    Overlay::Add({fmt::format("<size=50>实时电流{0}毫安,实时功率{1},满电量能玩{2}小时</size>", ToText(e),
                              ToInt(e * voltage), ToFixed(capacity / e, 2))});
}

}  // namespace vokri
