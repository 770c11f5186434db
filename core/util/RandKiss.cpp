#include "core/util/RandKiss.h"

#include "core/util/CTools.h"

namespace vokri::RandKiss {
namespace {

// The classic generator has 32-bit words. These keep all 64 bits, and the game's sequences depend on that.
uint64_t x = 123456789;
uint64_t y = 362436;
uint64_t z = 521288629;
uint64_t c = 0;

}  // namespace

void SrandKiss(uint64_t iSeed) {
    c = iSeed & 536870911;
}

uint32_t QuickRand() {
    if (c == 0) SrandKiss(CTools::GetTimeStamp());
    x = x * 69069 + 12345;
    y ^= y << 13;
    y ^= y >> 17;
    y ^= y << 5;
    z = z * 698769069 + c;
    c = z >> 32;
    return static_cast<uint32_t>(x + y + z);
}

}  // namespace vokri::RandKiss
