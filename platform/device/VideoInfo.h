#pragma once

#include <optional>

#include "platform/base/Bytes.h"

namespace vokri::engine {

/// What the header of a video file says about it.
struct VideoInfo {
    int width = 0;
    int height = 0;
    float seconds = 0;

    /// Reads an MP4 file's movie header and its first track with a picture. Nothing for any other bytes.
    static std::optional<VideoInfo> Read(ByteView file);
};

}  // namespace vokri::engine
