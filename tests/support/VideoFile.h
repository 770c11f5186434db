#pragma once

#include <string>

namespace vokri::test {

/// The smallest MP4 file that a video player accepts: a movie header, a sound track and a picture track, no frames.
inline std::string VideoFile(int width, int height, int milliseconds) {
    const auto word = [](uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const auto box = [&](const char* type, const std::string& content) {
        return word(8 + content.size()) + type + content;
    };
    const auto track = [&](int w, int h) {
        return box("trak", box("tkhd", std::string(76, 0) + word(w << 16) + word(h << 16)));
    };
    const std::string header = box("mvhd", std::string(12, 0) + word(1000) + word(milliseconds) + std::string(80, 0));
    return box("ftyp", "isom") + box("moov", header + track(0, 0) + track(width, height));
}

}  // namespace vokri::test
