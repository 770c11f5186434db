#include "core/host/Power.h"

#include "platform/base/Math.h"
#include "platform/device/Host.h"

namespace vokri::Power {

using namespace engine;

namespace {

// The battery manager's property ids.
constexpr int kChargeCounter = 1;
constexpr int PARAM_BATTERY = 2;  // the present current
constexpr int kPercentLeft = 4;

struct Battery {
    Battery() {
        const HostObject activity = HostObject::CurrentActivity();
        manager = activity.Call<HostObject>("getSystemService", "batterymanager");
        const float charge = ToMA(Property(kChargeCounter));
        if (const float percent = Property(kPercentLeft); percent != 0) capacity = ToInt(charge / (percent / 100));

        // Registering no receiver only fetches the last broadcast.
        const HostObject filter =
            HostObject{"android.content.IntentFilter"}.New("android.intent.action.BATTERY_CHANGED");
        if (const auto intent = activity.Call<std::optional<HostObject>>("registerReceiver", std::monostate(), filter))
            voltage = intent->Call<int>("getIntExtra", "voltage", 0) / 1000.0f;
    }

    float Property(int id) const { return manager.Call<int>("getIntProperty", id); }

    HostObject manager;
    float voltage = 0;
    int capacity = 0;
};

Battery& TheBattery() {
    static Battery battery;
    return battery;
}

}  // namespace

float electricity() {
    return ToMA(TheBattery().Property(PARAM_BATTERY));
}

float voltage() {
    return TheBattery().voltage;
}

void setVoltage(float volts) {
    TheBattery().voltage = volts;
}

int capacity() {
    return TheBattery().capacity;
}

void setCapacity(int milliampereHours) {
    TheBattery().capacity = milliampereHours;
}

float ToMA(float maOrua) {
    return maOrua < 10000 ? maOrua : maOrua / 1000;
}

}  // namespace vokri::Power
