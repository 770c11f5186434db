#pragma once

// Which sanitizers watch this build. g++ tells it with macros of its own, clang through __has_feature; code that hands
// out memory of its own must know, or the sanitizer sees none of its mistakes, and a measurement of memory must know,
// or it counts the sanitizer's own bookkeeping.
#if defined(__SANITIZE_ADDRESS__)
#define VOKRI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOKRI_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VOKRI_ADDRESS_SANITIZER
#define VOKRI_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define VOKRI_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VOKRI_THREAD_SANITIZER 1
#endif
#endif
#ifndef VOKRI_THREAD_SANITIZER
#define VOKRI_THREAD_SANITIZER 0
#endif

namespace vokri::engine {

inline constexpr bool kAddressSanitizer = VOKRI_ADDRESS_SANITIZER;

}  // namespace vokri::engine
