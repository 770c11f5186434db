#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/Bytes.h"

namespace vokri {

/// The fixed length of a text (in bytes) or of an array (in elements).
struct MyAttribute {
    explicit constexpr MyAttribute(int size) : SizeConst(size) {}

    int SizeConst;
};

template <class T>
class RecordType;

/// A default-constructible type that lists the fields of its byte image, in order:
///
///     struct Login {
///         int32_t iUserId = 0;
///         std::string szName;
///         std::vector<Item> items;
///
///         static void Describe(RecordType<Login>& type) {
///             type.Field("iUserId", &Login::iUserId)
///                 .Field("szName", &Login::szName, MyAttribute(32))
///                 .Field("items", &Login::items, MyAttribute(4));
///         }
///     };
///
/// A field is an integer of 8 to 64 bits, a `float`, a text, a record, or a vector of integers or records. An empty
/// vector stands for one full of defaults. A record may set `static constexpr int kPacking` to 1, 2 or 4 in place of 8.
template <class T>
concept WireRecord = requires(RecordType<T>& type) {
    T::Describe(type);
};

/// Where the fields of one record type lie in its image. Worked out once, then shared by all threads.
class RecordLayout {
public:
    /// The length inside another record.
    size_t NestedSize() const { return RoundUp(m_end, std::min(m_alignment, m_packing)); }
    /// The length on its own, whose closing padding ignores the packing.
    size_t ImageSize() const { return RoundUp(NestedSize(), m_alignment); }

    /// Fills a zeroed image. Throws `FormatError` for an array of the wrong length.
    void Write(const void* record, uint8_t* image) const;
    /// Throws `FormatError` for an array of the wrong length, or when a field lies past the end of `buffer`.
    void Read(void* record, ByteView buffer, size_t offset) const;

protected:
    using Writer = std::function<void(const void* record, uint8_t* place)>;
    using Reader = std::function<void(void* record, ByteView buffer, size_t place)>;

    RecordLayout(const std::type_info& type, size_t packing);

    /// `size` bytes, of which the first `needed` must be there to read.
    void Add(std::string_view name, size_t size, size_t needed, size_t alignment, Writer write, Reader read);
    /// Most fields are numbers, so those are copied in place, without a call.
    void AddNumber(std::string_view name, size_t size, size_t memberOffset);

    /// The distance between the elements of an array of `element` in this record.
    size_t StrideOf(const RecordLayout& element) const {
        return RoundUp(element.NestedSize(), std::min(element.m_alignment, m_packing));
    }
    static size_t AlignmentOf(const RecordLayout& nested) { return nested.m_alignment; }

    /// Refuses an array that is neither empty nor `count` long.
    void CheckLength(std::string_view field, size_t actual, size_t count) const;
    static void ReadText(std::string& text, ByteView image);

private:
    struct Slot {
        std::string name;
        size_t offset;
        size_t needed;
        // A number has no functions, but a place within the record.
        Writer write;
        Reader read;
        size_t memberOffset = 0;
    };

    static size_t RoundUp(size_t size, size_t multiple) { return (size + multiple - 1) / multiple * multiple; }

    [[noreturn]] void ThrowPastEnd(const Slot& slot, size_t bufferSize) const;

    std::string m_name;
    size_t m_packing;
    size_t m_alignment = 1;
    size_t m_end = 0;
    std::vector<Slot> m_slots;
};

template <WireRecord T>
const RecordLayout& LayoutOf() {
    static const RecordLayout* const layout = new RecordType<T>();
    return *layout;
}

/// What `T::Describe` fills in. A field of an unsupported kind, or a text or array without a length, does not compile.
template <class T>
class RecordType final : public RecordLayout {
    static_assert(std::endian::native == std::endian::little, "numbers are copied in the processor's byte order");

    template <class V, class... Kinds>
    static constexpr bool kIsOneOf = (std::is_same_v<V, Kinds> || ...);
    template <class V>
    static constexpr bool kIsInteger =
        kIsOneOf<V, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>;

public:
    /// A number.
    template <class V, class Owner>
    requires(kIsInteger<V> || std::is_same_v<V, float>) RecordType& Field(std::string_view name, V Owner::*member) {
        const T sample{};
        const auto* start = reinterpret_cast<const char*>(&sample);
        AddNumber(name, sizeof(V), reinterpret_cast<const char*>(&(sample.*member)) - start);
        return *this;
    }

    /// A nested record.
    template <WireRecord V, class Owner>
    RecordType& Field(std::string_view name, V Owner::*member) {
        const RecordLayout& nested = LayoutOf<V>();
        return Place(
            name, member, nested.NestedSize(), 0, AlignmentOf(nested),
            [&nested](const V& value, uint8_t* place) { nested.Write(&value, place); },
            [&nested](V& value, ByteView buffer, size_t place) { nested.Read(&value, buffer, place); });
    }

    /// A text: cut at the length, even inside a character, or filled up with zero bytes.
    template <class Owner>
    RecordType& Field(std::string_view name, std::string Owner::*member, MyAttribute length) {
        const size_t size = length.SizeConst;
        return Place(
            name, member, size, size, 1,
            [size](const std::string& text, uint8_t* place) { text.copy(reinterpret_cast<char*>(place), size); },
            [size](std::string& text, ByteView buffer, size_t place) { ReadText(text, buffer.subspan(place, size)); });
    }

    /// An array of integers.
    template <class V, class Owner>
    requires kIsInteger<V> RecordType& Field(std::string_view name, std::vector<V> Owner::*member, MyAttribute length) {
        const size_t count = length.SizeConst;
        const size_t size = count * sizeof(V);
        return Place(
            name, member, size, size, sizeof(V),
            [=, this, field = std::string(name)](const std::vector<V>& items, uint8_t* place) {
                CheckLength(field, items.size(), count);
                if (!items.empty()) std::memcpy(place, items.data(), size);
            },
            [=, this, field = std::string(name)](std::vector<V>& items, ByteView buffer, size_t place) {
                CheckLength(field, items.size(), count);
                items.resize(count);
                if (!items.empty()) std::memcpy(items.data(), &buffer[place], size);
            });
    }

    /// An array of records.
    template <WireRecord V, class Owner>
    RecordType& Field(std::string_view name, std::vector<V> Owner::*member, MyAttribute length) {
        const RecordLayout& element = LayoutOf<V>();
        const size_t count = length.SizeConst;
        const size_t stride = StrideOf(element);
        const size_t size = count > 0 ? (count - 1) * stride + element.NestedSize() : 0;
        return Place(
            name, member, size, 0, count > 0 ? AlignmentOf(element) : 1,
            [=, this, &element, field = std::string(name)](const std::vector<V>& items, uint8_t* place) {
                CheckLength(field, items.size(), count);
                const V blank{};
                for (size_t i = 0; i < count; ++i)
                    element.Write(items.empty() ? &blank : &items[i], place + i * stride);
            },
            [=, this, &element, field = std::string(name)](std::vector<V>& items, ByteView buffer, size_t place) {
                CheckLength(field, items.size(), count);
                items.resize(count);
                for (size_t i = 0; i < count; ++i) element.Read(&items[i], buffer, place + i * stride);
            });
    }

private:
    template <WireRecord U>
    friend const RecordLayout& LayoutOf();

    RecordType() : RecordLayout(typeid(T), Packing()) { T::Describe(*this); }

    static constexpr size_t Packing() {
        if constexpr (requires { T::kPacking; }) {
            static_assert(T::kPacking == 1 || T::kPacking == 2 || T::kPacking == 4 || T::kPacking == 8);
            return T::kPacking;
        }
        return 8;
    }

    template <class Member, class WriteValue, class ReadValue>
    RecordType& Place(std::string_view name, Member member, size_t size, size_t needed, size_t alignment,
                      WriteValue write, ReadValue read) {
        Add(
            name, size, needed, alignment,
            [=](const void* record, uint8_t* place) { write(static_cast<const T*>(record)->*member, place); },
            [=](void* record, ByteView buffer, size_t place) {
                read(static_cast<T*>(record)->*member, buffer, place);
            });
        return *this;
    }
};

}  // namespace vokri
