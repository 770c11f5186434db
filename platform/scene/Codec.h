#pragma once

// How the value of a described field is read from JSON and copied into a clone.
//
//   bool, numbers, text     as they are
//   enumerations            "Name" (for values from -1 to 62) or a number: one of its values, or for flags (a type
//                           with its own `|`) a combination of them. No names are known below -1 or above 62, so a
//                           number there is taken as it stands.
//   Vector2, 3, 4           [x, y, ...]
//   Quaternion              Euler degrees [x, y, z], or [x, y, z, w]
//   Color, Color32          "#RRGGBB", "#RRGGBBAA", a name, or [r, g, b, a] (0..1 for Color, 0..255 for Color32)
//   Rect, Bounds            [x, y, width, height], {"center": ..., "size": ...}
//   Curve                   [[time, value, inTangent, outTangent], ...]
//   vector                  [...]
//   optional, shared_ptr    the value or null
//   a record with Describe  {"field": ...}
//   Ref                     see `ContentReader`
//   Event                   [{"target": path, "component": type, "method": name, "argument": constant}, ...]
//                           ("component" and "argument" are optional). The method takes the one constant, or else
//                           what the event hands over; loading checks that.

#include <array>
#include <concepts>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/base/Color.h"
#include "platform/base/Curve.h"
#include "platform/base/EnumName.h"
#include "platform/base/Event.h"
#include "platform/base/Geometry.h"
#include "platform/scene/TypeInfo.h"

namespace vokri::engine {

template <class T>
class Type;

/// Resolves the references of the file that is being read. A reference is one of:
///
///   null
///   "path"                                  an asset's path if an asset is wanted, else as "object"
///   {"object": path, "component": type}     an object of this file, or a component on it; "component" is optional
///   {"asset": path}                         an asset, another template, or a component on that template's root
///
/// Object paths start below a template's root ("" is the root itself), and at the roots of a scene.
class ContentReader {
public:
    /// Empty only for null; anything that cannot be found throws `ContentError`.
    virtual Ref<Entity> Resolve(const Json& reference, const TypeInfo& wanted) = 0;

protected:
    ~ContentReader() = default;
};

/// From the entities of a subtree to those of its clone.
class CloneMap {
public:
    void Add(const Entity& original, const Entity& clone) { m_clones[original.Id()] = clone.Id(); }

    /// What lies outside the subtree maps to itself.
    template <class T>
    Ref<T> operator()(const Ref<T>& original) const {
        return Ref<T>::FromId(Map(original.Id()));
    }

private:
    EntityId Map(EntityId id) const;

    std::unordered_map<EntityId, EntityId> m_clones;
};

/// What an event hands its listeners.
struct EventArguments {
    std::span<const std::type_info* const> types;
    std::string kinds;  ///< As the reference of content shows them: "(int32, text)".
};

/// A listener that content wired to an event. Unlike one added by code, it is copied into clones.
struct WiredCall {
    Ref<Entity> target;
    const MethodInfo* method = nullptr;
    std::any argument;  ///< When empty, the method gets the event's own arguments.

    /// Throws `ContentError` when the method is not there or does not take the constant or what the event hands over.
    static WiredCall Read(const Json& json, ContentReader& reader, const EventArguments& handed);

    template <class... Args>
    void operator()(const Args&... args) const {
        const std::array<std::any, sizeof...(Args)> arguments{args...};
        Call(arguments);
    }
    void Call(std::span<const std::any> arguments) const;
};

namespace detail {

void ReadPlain(bool&, const Json&);
void ReadPlain(float&, const Json&);
void ReadPlain(double&, const Json&);
void ReadPlain(std::string&, const Json&);
void ReadPlain(Vector2&, const Json&);
void ReadPlain(Vector3&, const Json&);
void ReadPlain(Vector4&, const Json&);
void ReadPlain(Quaternion&, const Json&);
void ReadPlain(Color&, const Json&);
void ReadPlain(Color32&, const Json&);
void ReadPlain(Rect&, const Json&);
void ReadPlain(Bounds&, const Json&);
void ReadPlain(Curve&, const Json&);

int64_t ReadInteger(const Json& json, int64_t min, uint64_t max);
bool IsNull(const Json& json);
size_t ItemCount(const Json& array);
const Json& Item(const Json& array, size_t index);

int64_t ReadEnum(const Json& json, std::span<const Enumerator> enumerators, bool flags);

/// An enumeration with its own `|` holds flags, which content may give combined.
template <class E>
inline constexpr bool kIsFlags = requires(E flag) {
    { flag | flag } -> std::same_as<E>;
};

// How the reference of content names the plain kinds of value.
template <class V>
inline constexpr std::string_view kPlainName = {};
template <>
inline constexpr std::string_view kPlainName<bool> = "bool";
template <>
inline constexpr std::string_view kPlainName<float> = "float";
template <>
inline constexpr std::string_view kPlainName<double> = "double";
template <>
inline constexpr std::string_view kPlainName<std::string> = "text";
template <>
inline constexpr std::string_view kPlainName<Vector2> = "Vector2";
template <>
inline constexpr std::string_view kPlainName<Vector3> = "Vector3";
template <>
inline constexpr std::string_view kPlainName<Vector4> = "Vector4";
template <>
inline constexpr std::string_view kPlainName<Quaternion> = "Quaternion";
template <>
inline constexpr std::string_view kPlainName<Color> = "Color";
template <>
inline constexpr std::string_view kPlainName<Color32> = "Color32";
template <>
inline constexpr std::string_view kPlainName<Rect> = "Rect";
template <>
inline constexpr std::string_view kPlainName<Bounds> = "Bounds";
template <>
inline constexpr std::string_view kPlainName<Curve> = "Curve";

/// "int32", "uint8"...
std::string IntegerName(bool isSigned, size_t size);

/// The value's kind with " or null" after it.
ValueInfo OrNull(ValueInfo value);
/// `name` followed by the parameters' kinds in parentheses, with every kind that they hold.
ValueInfo Signature(std::string_view name, std::vector<ValueInfo> parameters);

template <class V>
concept Plain = requires(V& value, const Json& json) {
    ReadPlain(value, json);
};

template <class V>
concept Described = requires(Type<V>& type) {
    V::Describe(type);
};

}  // namespace detail

/// Specialise it to give content a further kind of value. `kPlainData` says that `FieldInfo::Get` may copy one out.
/// `Info`, where there is one, says what the reference of content shows of it; without one it shows the type's name.
template <class V>
struct Codec;

template <class V>
ValueInfo ValueInfoOf() {
    if constexpr (requires { Codec<V>::Info(); })
        return Codec<V>::Info();
    else
        return {detail::QualifiedName(typeid(V))};
}

template <class V>
requires detail::Plain<V> || std::is_integral_v<V> || std::is_enum_v<V>
struct Codec<V> {
    static constexpr bool kPlainData = true;

    static void Read(V& value, const Json& json, ContentReader&) {
        using Limits = std::numeric_limits<V>;
        if constexpr (detail::Plain<V>)
            detail::ReadPlain(value, json);
        else if constexpr (std::is_enum_v<V>)
            value = static_cast<V>(detail::ReadEnum(json, EnumeratorsOf<V>(), detail::kIsFlags<V>));
        else
            value = static_cast<V>(detail::ReadInteger(json, Limits::min(), Limits::max()));
    }
    static void Copy(V& value, const V& original, const CloneMap&) { value = original; }
    static ValueInfo Info() {
        if constexpr (detail::Plain<V>) {
            return {std::string(detail::kPlainName<V>)};
        } else if constexpr (std::is_enum_v<V>) {
            std::string name = detail::QualifiedName(typeid(V));
            return {name, {{name, EnumeratorsOf<V>()}}};
        } else {
            return {detail::IntegerName(std::is_signed_v<V>, sizeof(V))};
        }
    }
};

template <detail::Described V>
struct Codec<V> {
    static constexpr bool kPlainData = false;

    static ValueInfo Info() { return {TypeOf<V>().Name(), {}, {&TypeOf<V>()}}; }

    static void Read(V& value, const Json& json, ContentReader& reader) {
        TypeOf<V>().ReadFields(&value, json, reader);
    }
    static void Copy(V& value, const V& original, const CloneMap& clones) {
        TypeOf<V>().CopyFields(&value, &original, clones);
    }
};

template <class T>
struct Codec<Ref<T>> {
    static constexpr bool kPlainData = true;

    static void Read(Ref<T>& value, const Json& json, ContentReader& reader) {
        value = Ref<T>::FromId(reader.Resolve(json, TypeOf<T>()).Id());
    }
    static void Copy(Ref<T>& value, const Ref<T>& original, const CloneMap& clones) { value = clones(original); }
    static ValueInfo Info() { return {detail::QualifiedName(typeid(T))}; }
};

template <class V>
struct Codec<std::vector<V>> {
    static constexpr bool kPlainData = Codec<V>::kPlainData;

    static void Read(std::vector<V>& values, const Json& json, ContentReader& reader) {
        values = std::vector<V>(detail::ItemCount(json));
        for (size_t i = 0; i < values.size(); ++i) Codec<V>::Read(values[i], detail::Item(json, i), reader);
    }
    static void Copy(std::vector<V>& values, const std::vector<V>& originals, const CloneMap& clones) {
        values = std::vector<V>(originals.size());
        for (size_t i = 0; i < values.size(); ++i) Codec<V>::Copy(values[i], originals[i], clones);
    }
    static ValueInfo Info() {
        ValueInfo item = ValueInfoOf<V>();
        item.name = "list of " + item.name;
        return item;
    }
};

template <class V>
struct Codec<std::optional<V>> {
    static constexpr bool kPlainData = Codec<V>::kPlainData;

    static void Read(std::optional<V>& value, const Json& json, ContentReader& reader) {
        value.reset();
        if (!detail::IsNull(json)) Codec<V>::Read(value.emplace(), json, reader);
    }
    static void Copy(std::optional<V>& value, const std::optional<V>& original, const CloneMap& clones) {
        value.reset();
        if (original) Codec<V>::Copy(value.emplace(), *original, clones);
    }
    static ValueInfo Info() { return detail::OrNull(ValueInfoOf<V>()); }
};

/// A clone gets a record of its own.
template <class V>
struct Codec<std::shared_ptr<V>> {
    static constexpr bool kPlainData = true;

    static void Read(std::shared_ptr<V>& value, const Json& json, ContentReader& reader) {
        value = detail::IsNull(json) ? nullptr : std::make_shared<V>();
        if (value) Codec<V>::Read(*value, json, reader);
    }
    static void Copy(std::shared_ptr<V>& value, const std::shared_ptr<V>& original, const CloneMap& clones) {
        value = original ? std::make_shared<V>() : nullptr;
        if (value) Codec<V>::Copy(*value, *original, clones);
    }
    static ValueInfo Info() { return detail::OrNull(ValueInfoOf<V>()); }
};

template <class... Args>
struct Codec<Event<Args...>> {
    static constexpr bool kPlainData = false;

    static void Read(Event<Args...>& event, const Json& json, ContentReader& reader) {
        // What `WiredCall` hands on: each argument in a `std::any`, which holds it decayed.
        static const std::array<const std::type_info*, sizeof...(Args)> kTypes{&typeid(std::decay_t<Args>)...};
        static const EventArguments kHanded{kTypes, detail::Signature("", {ValueInfoOf<std::decay_t<Args>>()...}).name};
        for (size_t i = 0; i < detail::ItemCount(json); ++i)
            event.Add(WiredCall::Read(detail::Item(json, i), reader, kHanded));
    }
    static void Copy(Event<Args...>& event, const Event<Args...>& original, const CloneMap& clones) {
        for (size_t i = 0; i < original.Count(); ++i)
            if (const auto* call = original.At(i).template target<WiredCall>())
                event.Add(WiredCall{clones(call->target), call->method, call->argument});
    }
    static ValueInfo Info() { return detail::Signature("event", {ValueInfoOf<std::decay_t<Args>>()...}); }
};

}  // namespace vokri::engine
