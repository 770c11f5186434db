#include "platform/device/VideoInfo.h"

#include "platform/base/ByteOrder.h"

namespace vokri::engine {
namespace {

/// The contents of the boxes of one type. A box is its size, its type and its content.
std::vector<ByteView> Boxes(ByteView bytes, std::string_view type) {
    std::vector<ByteView> found;
    while (bytes.size() >= 8) {
        size_t head = 8;
        uint64_t size = BigEndian(bytes.first(4));
        if (size == 0) {
            size = bytes.size();
        } else if (size == 1 && bytes.size() >= 16) {
            head = 16;
            size = BigEndian(bytes.subspan(8, 8));
        }
        if (size < head || size > bytes.size()) break;
        if (AsText(bytes.subspan(4, 4)) == type) found.push_back(bytes.subspan(head, size - head));
        bytes = bytes.subspan(size);
    }
    return found;
}

std::optional<float> Duration(ByteView movie) {
    for (const ByteView header : Boxes(movie, "mvhd")) {
        if (header.size() < 32) continue;
        // After the version and flags come two times, the time scale and the duration. Version 1 has wide times.
        const size_t timeSize = header[0] == 1 ? 8 : 4;
        const ByteView rest = header.subspan(4 + 2 * timeSize);
        if (const uint64_t unitsPerSecond = BigEndian(rest.first(4)))
            return static_cast<float>(BigEndian(rest.subspan(4, timeSize))) / unitsPerSecond;
    }
    return std::nullopt;
}

}  // namespace

std::optional<VideoInfo> VideoInfo::Read(ByteView file) {
    constexpr size_t kTrackHeaderSize = 84;
    for (const ByteView movie : Boxes(file, "moov")) {
        const std::optional<float> seconds = Duration(movie);
        if (!seconds) continue;
        for (const ByteView track : Boxes(movie, "trak"))
            for (const ByteView header : Boxes(track, "tkhd")) {
                if (header.size() < kTrackHeaderSize) continue;
                // It ends with the width and the height, each in 16.16 fixed point.
                const int width = BigEndian(header.last(8).first(2));
                const int height = BigEndian(header.last(4).first(2));
                if (width > 0 && height > 0) return VideoInfo{width, height, *seconds};
            }
    }
    return std::nullopt;
}

}  // namespace vokri::engine
