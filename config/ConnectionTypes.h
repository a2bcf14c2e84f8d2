#pragma once
// The connection types the user picks on the network page ("ConnectionType"
// 0 to 21): each with its nominal download speed in KB per second, from which
// the page fills the three speed levels and the ribbon's speed graph takes
// its scale. The last entry is "(Custom settings)": it fills nothing.
#include <array>
#include <cstdint>

struct CONNECTION_TYPE
{
    const wchar_t* text; // null for the custom entry, whose text is string 624
    int speed;           // KB per second
};

inline constexpr int kCustomConnectionType = 21;
inline constexpr std::uint32_t kCustomConnectionTextId = 624;

extern const std::array<CONNECTION_TYPE, 22> kConnectionTypes;

// The top of the speed graph's scale for each connection type, KB per
// second; the custom entry takes the fastest line's.
inline constexpr std::array<int, 22> kConnectionGraphSpeeds = {
    3,   7,   8,   12,   16,   24,   32,   48,   64,    80,    96,
    128, 256, 384, 512, 1024, 1280, 2560, 5120, 6400, 12800, 12800};

// The three levels a connection type suggests: 0.9, 0.6 and 0.3 of its speed
// as single-precision factors, truncated; normal and low never below 1.
struct SPEED_LEVELS
{
    int high = 0;
    int normal = 0;
    int low = 0;
};
SPEED_LEVELS LevelsOfConnection(int speed);
