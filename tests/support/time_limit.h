#pragma once
// Time limits of the slow-input tests. They guard against a slide into
// quadratic work, which would take many times the limit; a sanitizer build
// runs the same linear work several times slower, so its limits are
// scaled rather than the tests left red there.

#include <chrono>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define IONVESTRA_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define IONVESTRA_TEST_SANITIZED 1
#endif
// GCC names no macro for UBSan alone: the build says so instead.
#if defined(IONVESTRA_SANITIZED_BUILD)
#define IONVESTRA_TEST_SANITIZED 1
#endif

namespace ionvestra::testing_support {

#if defined(IONVESTRA_TEST_SANITIZED)
inline constexpr int slowdown = 10;
#else
inline constexpr int slowdown = 1;
#endif

// A limit in seconds, as written for an optimised build.
[[nodiscard]] constexpr double limitSeconds(double seconds) {
  return seconds * slowdown;
}
[[nodiscard]] constexpr std::chrono::milliseconds limit(std::chrono::milliseconds ms) {
  return ms * slowdown;
}

}  // namespace ionvestra::testing_support
