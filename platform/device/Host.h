#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vokri::engine {

/// The host has no such class or method, the arguments or the result do not fit, or the call failed inside it.
struct HostError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A class of the host application, or one of its objects.
struct HostObject {
    std::string className;
    int64_t instance = 0;  ///< The host's handle; 0 means the class itself, so calls on it are static.

    /// The activity that the app runs in.
    static HostObject CurrentActivity();

    /// Arguments are texts, `int`, `bool`, objects or `std::monostate` for null. `Result` is one of the first four
    /// (null reads as empty, 0 or false), an optional of one where null matters, or `void` to ignore the answer.
    template <class Result = void, class... Args>
    Result Call(std::string_view method, const Args&... arguments) const;

    /// Makes an object of this class.
    template <class... Args>
    HostObject New(const Args&... arguments) const {
        return Call<HostObject>(kConstructor, arguments...);
    }

    static constexpr std::string_view kConstructor = "<init>";

    bool operator==(const HostObject&) const = default;
};

using HostValue = std::variant<std::monostate, bool, int, std::string, HostObject>;

struct HostCall {
    HostObject target;
    std::string method;
    std::vector<HostValue> arguments;

    bool operator==(const HostCall&) const = default;
};

/// The bridge to the application that the engine runs inside. Main thread only, except for `SendMessage`.
class Host {
public:
    /// The engine's own class on the host's side, whose static "currentActivity" is read by a call without arguments.
    static constexpr std::string_view kPlayerClass = "com.vokri.player.Player";

    /// Throws `HostError` when none is installed.
    static Host& Current();
    static void Install(std::shared_ptr<Host> host);

    /// The way back: calls a method of a named scene object at the start of the next frame.
    static void SendMessage(std::string objectName, std::string method, std::string text);

    virtual ~Host() = default;

    /// Throws `HostError` for a call that it cannot serve.
    virtual HostValue Call(const HostCall& call) = 0;
};

namespace detail {

[[noreturn]] void ThrowBadHostResult(const HostCall& call);

template <class T>
void Unpack(const HostCall& call, HostValue value, std::optional<T>& result) {
    if (T* held = std::get_if<T>(&value))
        result = std::move(*held);
    else if (!std::holds_alternative<std::monostate>(value))
        ThrowBadHostResult(call);
}

template <class T>
void Unpack(const HostCall& call, HostValue value, T& result) {
    std::optional<T> held;
    Unpack(call, std::move(value), held);
    if (held) result = std::move(*held);
}

template <class T>
HostValue Pack(const T& argument) {
    if constexpr (std::is_convertible_v<T, std::string_view>)
        return std::string(argument);
    else
        return argument;
}

}  // namespace detail

template <class Result, class... Args>
Result HostObject::Call(std::string_view method, const Args&... arguments) const {
    const HostCall call{*this, std::string(method), {detail::Pack(arguments)...}};
    HostValue answer = Host::Current().Call(call);
    if constexpr (!std::is_void_v<Result>) {
        Result result{};
        detail::Unpack(call, std::move(answer), result);
        return result;
    }
}

}  // namespace vokri::engine
