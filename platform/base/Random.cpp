/*
 * Scales words from one process-wide Mersenne Twister into floats and integers by plain
 * arithmetic; each draw takes exactly one word under the lock, so an equal seed and order of calls
 * repeat the results.
 */
#include "platform/base/Random.h"

#include <mutex>
#include <random>

#include "platform/base/Math.h"

namespace vokri::engine::Random {
namespace {

struct Source {
    std::mutex mutex;
    std::mt19937 generator{std::random_device()()};
};

Source& GetSource() {
    // Never destroyed, so a thread may still draw while the process exits.
    static Source& source = *new Source;
    return source;
}

// The standard distributions differ between libraries, and a seed should give the same draws everywhere.
uint32_t NextWord() {
    const std::lock_guard lock(GetSource().mutex);
    return static_cast<uint32_t>(GetSource().generator());
}

}  // namespace

void Seed(uint32_t seed) {
    const std::lock_guard lock(GetSource().mutex);
    GetSource().generator.seed(seed);
}

float Value() {
    // The upper 24 bits fit a float exactly, and dividing by their largest value makes 1
    // reachable.
    return static_cast<float>(NextWord() >> 8) / 0xFFFFFF;
}

float Range(float from, float to) {
    return Lerp(from, to, Value());
}

int Range(int from, int to) {
    const int64_t span = int64_t{to} - from;
    // Scales the word to 0 up to, but not including, the width: with a width of 10, the word
    // 0x80000000 gives 5.
    const auto step = static_cast<int64_t>(static_cast<uint64_t>(std::abs(span)) * NextWord() >> 32);
    return static_cast<int>(span < 0 ? from - step : from + step);
}

}  // namespace vokri::engine::Random
