#pragma once

#include <stdexcept>

namespace vokri::engine {

/// Something that must be there is absent or destroyed.
struct NullReferenceError : std::logic_error {
    using logic_error::logic_error;
};

/// A value is not of the type that was asked for.
struct InvalidCastError : std::logic_error {
    using logic_error::logic_error;
};

/// A text does not have the form that its reader needs.
struct FormatError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A template, scene or other content file is wrong. The message names the file and the place.
struct ContentError : std::runtime_error {
    using runtime_error::runtime_error;
};

}  // namespace vokri::engine
