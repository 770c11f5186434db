#pragma once

#include <cstdint>

/// The shared source of chance for game play; not for keys. Any thread may draw.
/// Each run differs until `Seed` is called.
namespace vokri::engine::Random {

void Seed(uint32_t seed);

/// From 0 to 1, both included.
float Value();
/// Both ends included.
float Range(float from, float to);
/// `to` is excluded; `from` when they are equal.
int Range(int from, int to);

}  // namespace vokri::engine::Random
