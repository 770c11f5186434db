#include "platform/base/CallStack.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace vokri::engine {
namespace {

void IgnoreError(void*, const char*, int) {}

/// Splits "void a::B<c::D>::Run(int) const" into "a::B<c::D>" and "Run".
void SplitName(std::string_view signature, StackFrame& frame) {
    size_t scopeStart = 0;
    size_t nameStart = 0;
    size_t nameEnd = signature.size();
    int depth = 0;
    for (size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (depth == 0 && signature.substr(i).starts_with("::")) {
            nameStart = i + 2;
            nameEnd = signature.size();
        }
        const bool inName = depth == 0 && nameEnd == signature.size();
        if (inName && signature.substr(nameStart).starts_with("operator")) {
            nameEnd = signature.rfind('(');  // Its brackets need not pair up.
            break;
        }
        if (inName && c == ' ') scopeStart = nameStart = i + 1;
        if (inName && c == '(' && i > nameStart) nameEnd = i;
        depth += (c == '(' || c == '<' || c == '{') - (c == ')' || c == '>' || c == '}');
    }
    if (nameStart > scopeStart) frame.scope = signature.substr(scopeStart, nameStart - 2 - scopeStart);
    frame.function = signature.substr(nameStart, nameEnd - nameStart);
}

backtrace_state* State() {
    static backtrace_state* const state = backtrace_create_state(nullptr, /*threaded=*/0, IgnoreError, nullptr);
    return state;
}

/// From the symbol table, for code without debug information. Null when that has none either.
const char* SymbolAt(uintptr_t address) {
    const char* symbol = nullptr;
    const auto keep = [](void* result, uintptr_t, const char* name, uintptr_t, uintptr_t) {
        *static_cast<const char**>(result) = name;
    };
    backtrace_syminfo(State(), address, keep, IgnoreError, &symbol);
    return symbol;
}

int AddFrame(void* frames, uintptr_t address, const char* file, int line, const char* symbol) {
    if (!symbol) symbol = SymbolAt(address);
    if (!file && !symbol) return 0;
    StackFrame frame{.file = file ? file : "", .line = line};
    SplitName(Demangled(symbol), frame);
    static_cast<std::vector<StackFrame>*>(frames)->push_back(std::move(frame));
    return 0;
}

}  // namespace

std::string Demangled(const char* symbol) {
    if (!symbol) return {};
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : symbol;
}

[[gnu::noinline]] std::vector<StackFrame> CaptureCallStack(int skip) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    std::vector<StackFrame> frames;
    if (State()) backtrace_full(State(), /*skip=*/1, AddFrame, IgnoreError, &frames);
    // Skipped here, because the library's own count leaves inlined calls out.
    frames.erase(frames.begin(), frames.begin() + std::min<size_t>(skip, frames.size()));
    return frames;
}

}  // namespace vokri::engine
