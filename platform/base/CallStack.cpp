#include "platform/base/CallStack.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace vokri::engine {
namespace {

void IgnoreError(void*, const char*, int) {}

std::string Demangled(const char* symbol) {
    if (!symbol) return {};
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : symbol;
}

int AddFrame(void* frames, uintptr_t, const char* file, int line, const char* function) {
    if (file || function)
        static_cast<std::vector<StackFrame>*>(frames)->push_back({Demangled(function), file ? file : "", line});
    return 0;
}

}  // namespace

[[gnu::noinline]] std::vector<StackFrame> CaptureCallStack(int skip) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    static backtrace_state* const state = backtrace_create_state(nullptr, /*threaded=*/0, IgnoreError, nullptr);

    std::vector<StackFrame> frames;
    if (state) backtrace_full(state, /*skip=*/1, AddFrame, IgnoreError, &frames);
    // Skipped here, because the library's own count leaves inlined calls out.
    frames.erase(frames.begin(), frames.begin() + std::min<size_t>(skip, frames.size()));
    return frames;
}

}  // namespace vokri::engine
