// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the test runs under AddressSanitizer, whose allocator reserves terabytes of address
// space, fails in its own way and runs several times slower: limits on memory and on time do not
// hold there.
#pragma once

namespace test_build {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif

} // namespace test_build
