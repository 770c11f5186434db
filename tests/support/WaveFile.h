#pragma once

#include <string>

namespace vokri::test {

/// A WAV file of silence: mono, 8 bits, 8000 samples a second. Clips are told by content, so it may carry any suffix.
inline std::string WaveFile(float seconds) {
    const auto word = [](uint32_t value) {
        return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    };
    const auto chunk = [&](const char* type, const std::string& content) {
        return type + word(content.size()) + content;
    };
    const std::string format = word(1 | 1 << 16) + word(8000) + word(8000) + word(1 | 8 << 16);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", std::string(size_t(seconds * 8000), '\x80')));
}

}  // namespace vokri::test
