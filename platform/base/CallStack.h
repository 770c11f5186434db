#pragma once

#include <string>
#include <vector>

namespace vokri::engine {

/// One call on a stack. What the debug information does not tell is empty or 0.
struct StackFrame {
    std::string scope;     ///< The class or namespace, qualified.
    std::string function;  ///< Without its scope and parameters.
    std::string file;
    int line = 0;
};

/// The calling thread's stack, innermost first: the caller of this function, less `skip` frames.
/// The first call reads the program's debug information and is slow.
std::vector<StackFrame> CaptureCallStack(int skip = 0);

/// A linker symbol or a `type_info` name as the source code spells it.
std::string Demangled(const char* symbol);

}  // namespace vokri::engine
