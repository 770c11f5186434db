#pragma once

/// Battery readings from Android's system services. The first use asks the host for the voltage and the capacity, and
/// throws `engine::HostError` when it cannot answer. Main thread only.
namespace vokri::Power {

/// The present current in mA.
float electricity();

/// In volts; 0 when the host does not say.
float voltage();
void setVoltage(float volts);

/// The estimated charge of the full battery in mAh; 0 when it was read while empty.
int capacity();
void setCapacity(int milliampereHours);

/// Devices report either mA or µA: 10,000 and more is taken for µA.
float ToMA(float maOrua);

}  // namespace vokri::Power
