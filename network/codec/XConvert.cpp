/*
 * Turns records into byte images through their layouts, and checks the offset before a read from
 * the middle of a buffer.
 */
#include "network/codec/XConvert.h"

#include <fmt/core.h>

#include "platform/base/Errors.h"
#include "platform/base/Log.h"

namespace vokri {
using namespace engine;

std::optional<Bytes> XConvert::ToByte(RecordView o) {
    if (!o) throw NullReferenceError("XConvert.ToByte: the record is null");
    if (!o.m_layout) return *static_cast<const Bytes*>(o.m_object);

    // Write skips the padding and the unused end of a short text, so these bytes keep the zeros
    // the image starts with.
    Bytes image(o.m_layout->ImageSize());
    if (image.empty()) return std::nullopt;
    try {
        o.m_layout->Write(o.m_object, image.data());
        return image;
    } catch (const FormatError& error) {
        Log::Info(error.what());
        return std::nullopt;
    }
}

std::string XConvert::ByteArray2Str(std::string_view str) {
    return std::string(str.substr(0, str.find('\0')));
}

ByteView XConvert::Tail(ByteView buffer, int offset) {
    // An offset equal to the size passes and gives an empty view.
    if (offset < 0 || offset > std::ssize(buffer))
        throw FormatError(fmt::format("the offset {} lies outside {} bytes", offset, buffer.size()));
    return buffer.subspan(offset);
}

}  // namespace vokri
