#pragma once

#include <optional>
#include <string>

#include "platform/base/Bytes.h"

namespace vokri::HotUpdateUtils {

/// A record whose one text is field 1 in the Protocol Buffers wire format.
struct ProtobufReference {
    /// Writes a default record and reads it back.
    static ProtobufReference Test() { return Read(ProtobufReference().Write()); }

    /// Throws `FormatError` for anything that `Write` would not give.
    static ProtobufReference Read(ByteView bytes);
    Bytes Write() const;

    /// Not written while it is absent.
    std::optional<std::string> id;
};

}  // namespace vokri::HotUpdateUtils
