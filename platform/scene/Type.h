#pragma once

#include <tuple>

#include "platform/scene/Codec.h"

namespace vokri::engine {

class Asset;

namespace detail {

/// Undoes the erasure of `FieldInfo`'s object pointer.
template <class T>
T& Restore(const void* object) {
    using Erased = std::conditional_t<std::is_base_of_v<Entity, T>, Entity, T>;
    return static_cast<T&>(*static_cast<Erased*>(const_cast<void*>(object)));
}

template <class V>
std::any Box(const V& value) {
    if constexpr (Codec<V>::kPlainData)
        return value;
    else
        return {};
}

template <class T, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string_view name, V T::*member) : FieldInfo(name), m_member(member) {}

    void Read(void* object, const Json& json, ContentReader& reader) const override {
        Codec<V>::Read(Of(object), json, reader);
    }
    void Copy(void* object, const void* original, const CloneMap& clones) const override {
        Codec<V>::Copy(Of(object), Of(original), clones);
    }
    std::any Get(const void* object) const override { return Box(Of(object)); }
    ValueInfo Value() const override { return ValueInfoOf<V>(); }

private:
    V& Of(const void* object) const { return Restore<T>(object).*m_member; }

    V T::*m_member;
};

template <class T, class Getter, class Setter>
class PropertyField final : public FieldInfo {
public:
    PropertyField(std::string_view name, Getter get, Setter set) : FieldInfo(name), m_get(get), m_set(set) {
        isProperty = true;
    }

    void Read(void* object, const Json& json, ContentReader& reader) const override {
        V value = std::invoke(m_get, Restore<T>(object));
        Codec<V>::Read(value, json, reader);
        std::invoke(m_set, Restore<T>(object), std::move(value));
    }
    void Copy(void* object, const void* original, const CloneMap& clones) const override {
        V value{};
        Codec<V>::Copy(value, std::invoke(m_get, Restore<T>(original)), clones);
        std::invoke(m_set, Restore<T>(object), std::move(value));
    }
    std::any Get(const void* object) const override { return Box<V>(std::invoke(m_get, Restore<T>(object))); }
    ValueInfo Value() const override { return ValueInfoOf<V>(); }

private:
    using V = std::decay_t<std::invoke_result_t<Getter, T&>>;

    Getter m_get;
    Setter m_set;
};

/// For arguments that `Invoke` was given and that do not fit.
[[noreturn]] void ThrowBadArguments(const MethodInfo& method, const Entity& target,
                                    std::span<const std::any> arguments);

/// How an argument for a parameter of type `P` is held.
template <class P>
using Held = std::conditional_t<std::is_same_v<std::decay_t<P>, std::string_view>, std::string, std::decay_t<P>>;

template <class T, class Pointer, class... Params>
class MemberMethod final : public MethodInfo {
public:
    MemberMethod(std::string_view name, Pointer method) : MethodInfo(name, sizeof...(Params)), m_method(method) {}

    void Invoke(Entity& target, std::span<const std::any> arguments) const override {
        if (!Fits(arguments)) ThrowBadArguments(*this, target, arguments);
        [&]<size_t... I>(std::index_sequence<I...>) {
            (static_cast<T&>(target).*m_method)(*std::any_cast<Held<Params>>(&arguments[I])...);
        }
        (std::index_sequence_for<Params...>());
    }

    bool Takes(std::span<const std::type_info* const> arguments) const override {
        return Match(arguments.size(), [&](size_t i) -> const std::type_info& { return *arguments[i]; });
    }

    std::any ReadArgument(const Json& json, ContentReader& reader) const override {
        using First = std::tuple_element_t<0, std::tuple<Held<Params>..., void*>>;
        if constexpr (sizeof...(Params) == 1 && (Plain<First> || std::is_integral_v<First> || std::is_enum_v<First>)) {
            First value{};
            Codec<First>::Read(value, json, reader);
            return value;
        } else {
            return {};
        }
    }

    std::vector<ValueInfo> Parameters() const override { return {ValueInfoOf<Held<Params>>()...}; }

private:
    /// Whether the types that `typeAt` gives for the first `count` arguments are those of the parameters.
    template <class TypeAt>
    static bool Match(size_t count, [[maybe_unused]] TypeAt typeAt) {
        [[maybe_unused]] size_t i = 0;
        return count >= sizeof...(Params) && ((typeAt(i++) == typeid(Held<Params>)) && ...);
    }
    static bool Fits(std::span<const std::any> arguments) {
        return Match(arguments.size(), [&](size_t i) -> const std::type_info& { return arguments[i].type(); });
    }

    Pointer m_method;
};

template <class T>
bool Is([[maybe_unused]] const Entity& entity) {
    if constexpr (std::is_same_v<T, Entity>)
        return true;
    else
        return dynamic_cast<const T*>(&entity) != nullptr;
}

/// Finds out, without calling them, which per-frame steps a component overrides. A friend of `Component`.
struct StepProbe {
    template <class T>
    static constexpr uint8_t Of() {
        using Inherited = void (Component::*)();
        // An override either has another type or is out of reach here; both leave the requirement unmet.
        constexpr bool noFixed = requires {
            requires std::is_same_v<decltype(&T::OnFixedStep), Inherited>;
        };
        constexpr bool noFrame = requires {
            requires std::is_same_v<decltype(&T::OnFrame), Inherited>;
        };
        constexpr bool noLate = requires {
            requires std::is_same_v<decltype(&T::OnLateFrame), Inherited>;
        };
        return (noFixed ? 0 : kFixedStep) | (noFrame ? 0 : kFrameStep) | (noLate ? 0 : kLateStep);
    }
};

}  // namespace detail

/// The description of `T`, which `static void T::Describe(Type<T>&)` fills in. It serves loading, cloning and calls by
/// name, so whatever it leaves out is neither set by content nor copied. Codec.h lists the kinds of value.
/// A type with nothing to add may leave `Describe` out and gets the description of its base.
template <class T>
class Type final : public TypeInfo {
public:
    /// Takes over the description of an entity's base class. Call it first.
    template <class B>
    Type& Base() {
        static_assert(std::is_base_of_v<Entity, B> && std::is_base_of_v<B, T>);
        Inherit(TypeOf<B>());
        return *this;
    }

    /// Adding a `T` first adds a `Required` to an object that has none.
    template <class Required>
    Type& Requires() {
        m_required.push_back(&TypeOf<Required>);
        return *this;
    }

    /// An object carries one `T` at most. Adding another logs an error and gives the first.
    Type& AtMostOne() {
        m_exclusive = this;
        return *this;
    }

    template <class V, class Owner>
    Type& Field(std::string_view name, V Owner::*member) {
        Add(new detail::MemberField<T, V>(name, member));
        return *this;
    }

    /// A value reached through accessors. While loading or cloning, the setter runs before `OnCreate`.
    template <class Getter, class Setter>
    Type& Property(std::string_view name, Getter get, Setter set) {
        Add(new detail::PropertyField<T, Getter, Setter>(name, get, set));
        return *this;
    }

    /// An older key of the field just listed.
    Type& Formerly(std::string_view name) {
        SetFormerName(name);
        return *this;
    }

    template <class Result, class Owner, class... Params>
    Type& Method(std::string_view name, Result (Owner::*method)(Params...)) {
        Add(new detail::MemberMethod<T, decltype(method), Params...>(name, method));
        return *this;
    }
    template <class Result, class Owner, class... Params>
    Type& Method(std::string_view name, Result (Owner::*method)(Params...) const) {
        Add(new detail::MemberMethod<T, decltype(method), Params...>(name, method));
        return *this;
    }

private:
    friend const TypeInfo& TypeOf<T>();

    Type() : TypeInfo(typeid(T), &detail::Is<T>) {
        static_assert(!std::is_base_of_v<Entity, T> || alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                      "entity memory is aligned for ordinary types only");
        m_isAsset = std::is_base_of_v<Asset, T>;
        if constexpr (std::is_base_of_v<Component, T>) {
            m_steps = detail::StepProbe::Of<T>();
            if constexpr (std::is_default_constructible_v<T>) m_create = []() -> Component* { return new T(); };
        }
        if constexpr (requires { &T::Describe; }) DescribeWith(&T::Describe);
    }

    template <class Describer>
    void DescribeWith(void (*describe)(Type<Describer>&)) {
        if constexpr (std::is_same_v<Describer, T>)
            describe(*this);
        else
            Base<Describer>();
    }
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo* const type = new Type<T>();
    return *type;
}

}  // namespace vokri::engine
