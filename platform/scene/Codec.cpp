/*
 * Turns JSON into the values of described fields, and binds the listeners that content attaches to
 * events. The templates in Codec.h choose a ReadPlain overload, ReadInteger or ReadEnum by the
 * field's type, and a value that does not fit is reported as a ContentError. WiredCall::Read
 * settles target, method and constant once, while loading, so that Call has only to invoke them.
 * CloneMap gives the ids by which references in a clone are redirected.
 */
#include "platform/scene/Codec.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/io/Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Type.h"

namespace vokri::engine {
namespace {

template <size_t Count>
std::array<float, Count> ReadFloats(const Json& json) {
    // The length must match exactly: neither [1, 2] nor [1, 2, 3, 4] is a Vector3, and nothing is
    // padded or cut.
    if (!json.IsArray() || json.AsArray().size() != Count)
        throw ContentError(fmt::format("expected an array of {} numbers", Count));
    std::array<float, Count> values{};
    for (size_t i = 0; i < Count; ++i) detail::ReadPlain(values[i], json.AsArray()[i]);
    return values;
}

/// The component of `object` that has the method, else the object itself.
Ref<Entity> ReceiverOf(const Ref<SceneObject>& object, std::string_view method) {
    // The first component in the list with such a method wins, and it hides a method of the same
    // name on the object.
    for (const Ref<Component>& component : object->GetComponents<Component>())
        if (component->GetType().FindMethod(method)) return component;
    return object;
}

/// For a message about a method that `ReceiverOf` found nowhere: what the target and, for an object, its components
/// have.
std::string MethodList(const Ref<Entity>& target, std::string_view missing) {
    std::vector<std::string> names;
    const auto add = [&names](const TypeInfo& type) {
        // Several components can offer the same method name, which is then listed once.
        for (const MethodInfo* method : type.Methods())
            if (std::ranges::find(names, method->name) == names.end()) names.push_back(method->name);
    };
    if (const auto object = target.As<SceneObject>())
        for (const Ref<Component>& component : object->GetComponents<Component>()) add(component->GetType());
    add(target->GetType());
    return names.empty() ? "it has none" : "its methods are " + QuotedList(NearestFirst(missing, std::move(names)));
}

/// What a value of this type is called in content, for a type that content can give.
template <class... Kinds>
std::string KindAmong(const std::type_info& type) {
    // The fold stops at the first kind that matches; the ", true" turns the assignment into a
    // condition. For a type outside the list, such as an enumeration, the text stays empty and the
    // type's own name is returned.
    std::string kind;
    ((type == typeid(Kinds) && (kind = ValueInfoOf<Kinds>().name, true)) || ...);
    return kind.empty() ? detail::QualifiedName(type) : kind;
}

std::string KindOf(const std::type_info& type) {
    return KindAmong<bool, float, double, std::string, Vector2, Vector3, Vector4, Quaternion, Color, Color32, Rect,
                     Bounds, Curve, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>(type);
}

// `EnumeratorsOf` spells the 64 values from -1 on; of the others nothing is known.
constexpr int kLastSpelled = detail::kFirstSpelled + 63;

// With flags 1, 2 and 4, combined becomes 7: 5 passes because it has no bit outside 7, and 8
// fails. Zero passes for flags even without an enumerator of its own. Without flags only an exact
// match will do.
bool IsValueOf(int64_t value, std::span<const Enumerator> enumerators, bool flags) {
    // Outside the spelled range a missing enumerator proves nothing, so the number is accepted.
    if (value < detail::kFirstSpelled || value > kLastSpelled) return true;
    int64_t combined = 0;
    for (const Enumerator& enumerator : enumerators) {
        if (enumerator.value == value) return true;
        if (enumerator.value > 0) combined |= enumerator.value;
    }
    return flags && (value & ~combined) == 0;
}

}  // namespace

EntityId CloneMap::Map(EntityId id) const {
    const auto clone = m_clones.find(id);
    return clone != m_clones.end() ? clone->second : id;
}

WiredCall WiredCall::Read(const Json& json, ContentReader& reader, const EventArguments& handed) {
    const std::string& method = json.At("method").AsString();
    // Rebuilt in the form that ContentReader resolves: {"target": "Door", "method": "Open"}
    // becomes {"object": "Door"}, and a "component" is carried over under its own key. An unknown
    // key throws, so a misspelt "argument" is not silently dropped.
    Json reference;
    for (const auto& [key, value] : json.AsObject()) {
        if (key == "target" || key == "component")
            reference.Set(key == "target" ? "object" : key, value);
        else if (key != "method" && key != "argument")
            throw ContentError(fmt::format("a listener has no \"{}\"", key));
    }
    if (!reference.Find("object")) throw ContentError("a listener needs a \"target\"");

    WiredCall call;
    // Resolve returns an empty reference only for null, and this reference is an object, so the
    // target can be used below without a check.
    call.target = reader.Resolve(reference, TypeOf<Entity>());
    // Applies only when no component was named; a named component is kept even if a different one
    // has the method.
    if (const auto object = call.target.As<SceneObject>()) call.target = ReceiverOf(object, method);
    call.method = call.target->GetType().FindMethod(method);
    if (!call.method)
        throw ContentError(fmt::format("\"{}\" has no method \"{}\"; {}", call.target->Name(), method,
                                       MethodList(call.target, method)));

    const Json* argument = json.Find("argument");
    if (!argument) {
        // Checked here so that a mismatch shows when the content is loaded, not when the event is
        // first raised.
        if (!call.method->Takes(handed.types))
            detail::ThrowArgumentsDoNotFit(*call.method, *call.target, "the event hands over " + handed.kinds);
        return call;
    }
    try {
        // Reading may fail deep inside a value, so the error is thrown again with the type and
        // method in front.
        call.argument = call.method->ReadArgument(*argument, reader);
    } catch (const std::exception& error) {
        throw ContentError(
            fmt::format("the argument of {}.{}: {}", call.target->GetType().SimpleName(), method, error.what()));
    }
    // Call takes an empty argument to mean the event's own values, so a constant that was not read
    // must not get through.
    if (!call.argument.has_value())
        detail::ThrowArgumentsDoNotFit(*call.method, *call.target, "the listener gives it one constant");
    return call;
}

void WiredCall::Call(std::span<const std::any> arguments) const {
    // Does nothing once the target is gone. A stored constant replaces the event's arguments
    // entirely, whatever their number.
    if (target) method->Invoke(*target, argument.has_value() ? std::span(&argument, 1) : arguments);
}

namespace detail {

void ReadPlain(bool& value, const Json& json) {
    value = json.AsBool();
}

void ReadPlain(float& value, const Json& json) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Converting a double beyond the range of float is undefined, so 1e300 becomes the largest
    // float instead.
    value = static_cast<float>(std::clamp(json.AsNumber(), -kLargest, kLargest));
}

void ReadPlain(double& value, const Json& json) {
    value = json.AsNumber();
}

void ReadPlain(std::string& value, const Json& json) {
    value = json.AsString();
}

void ReadPlain(Vector2& value, const Json& json) {
    const auto [x, y] = ReadFloats<2>(json);
    value = {x, y};
}

void ReadPlain(Vector3& value, const Json& json) {
    const auto [x, y, z] = ReadFloats<3>(json);
    value = {x, y, z};
}

void ReadPlain(Vector4& value, const Json& json) {
    const auto [x, y, z, w] = ReadFloats<4>(json);
    value = {x, y, z, w};
}

void ReadPlain(Quaternion& value, const Json& json) {
    // The number of items decides the meaning: four are the quaternion itself, three are Euler
    // degrees, and other lengths throw in ReadFloats.
    if (ItemCount(json) == 4) {
        const auto [x, y, z, w] = ReadFloats<4>(json);
        // Content puts w last, but the initialiser takes it first.
        value = {w, x, y, z};
    } else {
        const auto [x, y, z] = ReadFloats<3>(json);
        value = Euler({x, y, z});
    }
}

void ReadPlain(Color& value, const Json& json) {
    if (!json.IsString()) {
        const auto [r, g, b, a] = ReadFloats<4>(json);
        value = {r, g, b, a};
    } else if (const std::optional<Color> parsed = ParseColor(json.AsString())) {
        value = *parsed;
    } else {
        throw ContentError(fmt::format("\"{}\" is not a colour", json.AsString()));
    }
}

void ReadPlain(Color32& value, const Json& json) {
    Color color;
    ReadPlain(color, json);
    // Text already parses to components in 0..1, while an array counts to 255 and is scaled down
    // first: [255, 0, 51, 255] becomes (1, 0, 0.2, 1).
    value = ToColor32(json.IsString() ? color : color * (1 / 255.0f));
}

void ReadPlain(Rect& value, const Json& json) {
    const auto [x, y, width, height] = ReadFloats<4>(json);
    value = {x, y, width, height};
}

void ReadPlain(Bounds& value, const Json& json) {
    Vector3 center, size;
    ReadPlain(center, json.At("center"));
    ReadPlain(size, json.At("size"));
    value = Bounds::FromCenterSize(center, size);
}

void ReadPlain(Curve& value, const Json& json) {
    // The curve may hold default keys, which the ones read replace rather than extend.
    value.keys.clear();
    for (const Json& key : json.AsArray()) {
        const auto [time, height, inTangent, outTangent] = ReadFloats<4>(key);
        value.keys.push_back({time, height, inTangent, outTangent});
    }
    // Content may list keys in any order. The stable sort leaves keys with equal times as written,
    // which keeps the direction of a jump between them.
    std::ranges::stable_sort(value.keys, {}, &Keyframe::time);
}

int64_t ReadInteger(const Json& json, int64_t min, uint64_t max) {
    const int64_t value = json.AsInteger();
    // The upper limit is unsigned, and a plain comparison would convert -1 to a huge number and
    // reject it for an int8. The lower limit is signed, so `<` is enough there.
    if (value < min || std::cmp_greater(value, max)) throw ContentError(fmt::format("{} is out of range", value));
    return value;
}

int64_t ReadEnum(const Json& json, std::span<const Enumerator> enumerators, bool flags) {
    if (!json.IsString()) {
        // The range covers both int32 and uint32, so flags that use the top bit can be written
        // with either sign.
        const int64_t value = ReadInteger(json, INT32_MIN, UINT32_MAX);
        if (IsValueOf(value, enumerators, flags)) return value;
        std::vector<std::string> values;
        for (const auto& [known, name] : enumerators) values.push_back(fmt::format("{} ({})", known, name));
        throw ContentError(fmt::format("{} is not one of {}{}", value, Join(values, ", "),
                                       flags ? ", nor a combination of them" : ""));
    }

    std::vector<std::string> names;
    for (const auto& [value, name] : enumerators) {
        // A name has to match exactly, and only one is accepted; combined flags are given as a
        // number. The names gathered on the way serve only the message.
        if (name == json.AsString()) return value;
        names.emplace_back(name);
    }
    throw ContentError(
        fmt::format("\"{}\" is not one of {}", json.AsString(), Join(NearestFirst(json.AsString(), names), ", ")));
}

void ThrowBadArguments(const MethodInfo& method, const Entity& target, std::span<const std::any> arguments) {
    std::vector<std::string> kinds;
    // Names the kinds as content knows them, so an int32_t and a std::string show as "(int32,
    // text)".
    for (const std::any& argument : arguments) kinds.push_back(KindOf(argument.type()));
    ThrowArgumentsDoNotFit(method, target, "the call hands over (" + Join(kinds, ", ") + ")");
}

// Codec.h does not include Json.h itself; its templates inspect null values and arrays through
// this and the next two functions.
bool IsNull(const Json& json) {
    return json.IsNull();
}

size_t ItemCount(const Json& array) {
    return array.AsArray().size();
}

const Json& Item(const Json& array, size_t index) {
    return array.AsArray()[index];
}

std::string IntegerName(bool isSigned, size_t size) {
    // An unsigned type of one byte gives "uint8".
    return fmt::format("{}int{}", isSigned ? "" : "u", size * 8);
}

ValueInfo OrNull(ValueInfo value) {
    value.name += " or null";
    return value;
}

ValueInfo Signature(std::string_view name, std::vector<ValueInfo> parameters) {
    // An event with a float and a bool reads "event(float, bool)", one without arguments
    // "event()".
    ValueInfo signature{std::string(name) + "("};
    for (ValueInfo& parameter : parameters) {
        // Comparing addresses tells the first parameter, which gets no comma before it.
        if (&parameter != &parameters.front()) signature.name += ", ";
        signature.name += parameter.name;
        // The enumerations and records behind the parameters move up into the result, so they are
        // still known once only the joined name is left.
        std::ranges::move(parameter.enumerations, std::back_inserter(signature.enumerations));
        std::ranges::move(parameter.records, std::back_inserter(signature.records));
    }
    signature.name += ")";
    return signature;
}

}  // namespace detail
}  // namespace vokri::engine
