#pragma once
// How long a test waits for what must happen before it calls the program
// hung. Only a guard against hanging, never what a test measures: a loaded
// two-core machine running the sanitizers may be many times slower than a
// desk, so it is generous. A test that must tell "at once" from one of the
// program's own time-outs sets that time-out above the guard.
#include <chrono>
#include <cstdint>

inline constexpr std::chrono::seconds kHangGuard{60};
inline constexpr std::uint32_t kHangGuardMs = 60000;
