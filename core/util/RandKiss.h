#pragma once

#include <cstdint>

/// A fast process-wide generator of the KISS family. Main thread only.
namespace vokri::RandKiss {

/// Sets only the carry, to the low 29 bits of the seed: seeding again does not repeat a sequence.
void SrandKiss(uint64_t iSeed);
/// Seeds from the clock whenever it finds the carry at 0, as it does at first.
uint32_t QuickRand();

}  // namespace vokri::RandKiss
