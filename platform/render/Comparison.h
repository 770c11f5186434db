#pragma once

#include <cstdint>

namespace vokri::engine {

/// How a shader tests a value against the one in its target, such as the stencil. Materials hold it as this number.
enum class Comparison : int32_t {
    Disabled,
    Never,
    Less,
    Equal,
    LessOrEqual,
    Greater,
    NotEqual,
    GreaterOrEqual,
    Always
};

}  // namespace vokri::engine
