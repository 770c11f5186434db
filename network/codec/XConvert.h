#pragma once

#include <optional>

#include "network/codec/RecordType.h"

namespace vokri {

/// A parameter that takes a record of any type, ready bytes, or null. It refers to its argument and copies nothing.
class RecordView {
public:
    RecordView(std::nullptr_t) {}
    RecordView(const Bytes& image) : m_object(&image) {}
    template <WireRecord T>
    RecordView(const T& record) : m_object(&record), m_layout(&LayoutOf<T>()) {}

    explicit operator bool() const { return m_object != nullptr; }

private:
    friend class XConvert;

    const void* m_object = nullptr;
    const RecordLayout* m_layout = nullptr;  ///< Null for ready bytes.
};

/// Converts between a record and its byte image: the fields in order, little-endian, aligned as in C, with texts and
/// arrays at fixed lengths. Any thread may call it.
class XConvert {
public:
    /// Nothing for a record without fields, and for one with an array of the wrong length, which is logged.
    /// Null throws `NullReferenceError`.
    static std::optional<Bytes> ToByte(RecordView o);
    static Bytes& ToByte(Bytes& o) { return o; }

    /// Throws `FormatError` when the buffer is too short or a default array has the wrong length.
    /// An empty text leaves its field at the default.
    template <WireRecord T>
    static T ToObject(ByteView buffer) {
        T record{};
        LayoutOf<T>().Read(&record, buffer, 0);
        return record;
    }

    /// Reads at `unAlignOffset` and advances it to where the next record would begin.
    template <WireRecord T>
    static T ToObject(ByteView buffer, int& unAlignOffset) {
        T record = ToObject<T>(Tail(buffer, unAlignOffset));
        unAlignOffset += GetObjectSize<T>();
        return record;
    }

    template <WireRecord T>
    static int GetObjectSize() {
        return static_cast<int>(LayoutOf<T>().ImageSize());
    }

    /// The text before its first NUL.
    static std::string ByteArray2Str(std::string_view str);

private:
    static ByteView Tail(ByteView buffer, int offset);
};

}  // namespace vokri
