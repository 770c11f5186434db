#include "platform/content/AudioClip.h"

#include <algorithm>

#include "platform/base/ByteOrder.h"

namespace vokri::engine {
namespace {

/// Zero where the file ends too soon, which every caller takes as damage.
uint64_t NumberAt(ByteView file, size_t offset, size_t size) {
    return offset + size <= file.size() ? LittleEndian(file.subspan(offset, size)) : 0;
}

bool HasAt(ByteView file, size_t offset, std::string_view text) {
    return offset <= file.size() && AsText(file).substr(offset).starts_with(text);
}

std::optional<float> MeasureWav(ByteView file) {
    uint64_t bytesPerSecond = 0;
    for (size_t chunk = 12; chunk + 8 <= file.size();) {
        const size_t body = chunk + 8;
        const size_t size = std::min<size_t>(NumberAt(file, chunk + 4, 4), file.size() - body);
        if (HasAt(file, chunk, "fmt ")) bytesPerSecond = NumberAt(file, body + 8, 4);
        if (HasAt(file, chunk, "data") && bytesPerSecond > 0) return float(double(size) / double(bytesPerSecond));
        chunk = body + size + size % 2;
    }
    return std::nullopt;
}

/// The first page names the sample rate, and each page counts the samples up to its end.
std::optional<float> MeasureOgg(ByteView file) {
    constexpr size_t kPageHeader = 27;
    uint64_t rate = 0, samples = 0;
    for (size_t page = 0; page + kPageHeader <= file.size() && HasAt(file, page, "OggS");) {
        const size_t body = page + kPageHeader + file[page + kPageHeader - 1];
        size_t end = body;
        for (size_t at = page + kPageHeader; at < body; ++at) end += NumberAt(file, at, 1);
        if (end > file.size()) break;
        if (page == 0 && HasAt(file, body, "\x01vorbis")) rate = NumberAt(file, body + 12, 4);
        if (const uint64_t position = NumberAt(file, page + 6, 8); position != UINT64_MAX) samples = position;
        page = end;
    }
    if (rate == 0) return std::nullopt;
    return float(double(samples) / double(rate));
}

struct Mp3Frame {
    size_t size;
    double seconds;
};

std::optional<Mp3Frame> Mp3FrameAt(ByteView file, size_t at) {
    static constexpr int kKilobits[2][16] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                             {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    // By the header's version bits: MPEG 2.5, none, MPEG 2, MPEG 1.
    static constexpr int kRates[4][4] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};

    const bool isLayerThree = at + 4 <= file.size() && file[at] == 0xFF && (file[at + 1] & 0xE6) == 0xE2;
    if (!isLayerThree) return std::nullopt;
    const int version = file[at + 1] >> 3 & 3;
    const int bitRate = kKilobits[version == 3][file[at + 2] >> 4] * 1000;
    const int rate = kRates[version][file[at + 2] >> 2 & 3];
    if (bitRate == 0 || rate == 0) return std::nullopt;
    const int samples = version == 3 ? 1152 : 576;
    const int padding = file[at + 2] >> 1 & 1;
    return Mp3Frame{size_t(samples / 8 * bitRate / rate + padding), double(samples) / rate};
}

/// Adds up the frames, as each may have a bit rate of its own.
std::optional<float> MeasureMp3(ByteView file) {
    size_t at = 0;
    if (HasAt(file, 0, "ID3")) {
        for (size_t i = 6; i < 10; ++i) at = at << 7 | NumberAt(file, i, 1);
        at += 10;
    }
    double seconds = 0;
    while (const std::optional<Mp3Frame> frame = Mp3FrameAt(file, at)) {
        seconds += frame->seconds;
        at += frame->size;
    }
    if (seconds == 0) return std::nullopt;
    return float(seconds);
}

}  // namespace

std::optional<float> AudioClip::Measure(ByteView file) {
    if (HasAt(file, 0, "RIFF") && HasAt(file, 8, "WAVE")) return MeasureWav(file);
    return HasAt(file, 0, "OggS") ? MeasureOgg(file) : MeasureMp3(file);
}

}  // namespace vokri::engine
