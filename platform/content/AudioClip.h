#pragma once

#include <optional>

#include "platform/base/Bytes.h"
#include "platform/scene/Asset.h"

namespace vokri::engine {

/// A sound. It stays encoded; decoding is left to the sound output.
class AudioClip final : public Asset {
public:
    /// Without `encoded` it is silence of that length.
    explicit AudioClip(float seconds, Bytes encoded = {}) : m_seconds(seconds), m_encoded(std::move(encoded)) {}

    /// The playing time of a WAV, Ogg Vorbis or MP3 file, told by its content. Nothing for any other bytes.
    static std::optional<float> Measure(ByteView file);

    /// In seconds, at normal pitch.
    float Length() const { return m_seconds; }
    /// The whole file.
    ByteView Encoded() const { return m_encoded; }

private:
    float m_seconds;
    Bytes m_encoded;
};

}  // namespace vokri::engine
