#pragma once
// The 32-bit millisecond tick counter. It wraps after about 49.7 days, so
// elapsed times are always taken as unsigned 32-bit differences.
#include <cstdint>

namespace platform {

// Milliseconds on the steady clock, truncated to 32 bits.
std::uint32_t TickCount();

// Unsigned distance from start to now, right across a wrap-around.
inline std::uint32_t TicksSince(std::uint32_t start, std::uint32_t now)
{
    return now - start;
}

} // namespace platform
