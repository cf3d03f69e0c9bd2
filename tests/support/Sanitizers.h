#pragma once

namespace korvane::testing {

// Whether this build runs under AddressSanitizer (GCC and clang say so
// differently). It reserves terabytes of address space for its shadow, so a
// test that limits the address space to provoke an allocation failure
// cannot run under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace korvane::testing
