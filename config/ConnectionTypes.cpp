/*
 * Holds the connection-type table and works out the three suggested speed levels for a given
 * speed.
 */
#include "config/ConnectionTypes.h"

#include <algorithm>

const std::array<CONNECTION_TYPE, 22> kConnectionTypes = {{
    {L"Dial-up 28.8 KBps", 4},  {L"Dial-up 56.6 KBps", 7}, {L"64 k / xx", 8},
    {L"96 k / xx", 12},         {L"128 k / xx", 16},       {L"192 k / xx", 24},
    {L"256 k / xx", 32},        {L"384 k / xx", 48},       {L"512 k / xx", 64},
    {L"640 k / xx", 80},        {L"768 k / xx", 96},       {L"1 Mbit / xx", 128},
    {L"2 Mbit / xx", 256},      {L"3 Mbit / xx", 384},     {L"4 Mbit / xx", 512},
    {L"8 Mbit / xx", 1024},     {L"10 Mbit / xx", 1280},   {L"20 Mbit / xx", 2560},
    {L"40 Mbit / xx", 5120},    {L"50 Mbit / xx", 6400},   {L"100 Mbit / xx", 12800},
    {nullptr, 12800},
}};

SPEED_LEVELS LevelsOfConnection(int speed)
{
    // The factors are single-precision values widened to double, so 80 KB/s
    // gives 71 (80 x 0.89999997...), not 72.
    const auto part = [speed](float factor) {
        return static_cast<int>(static_cast<double>(speed) * static_cast<double>(factor));
    };
    // Only normal and low are clamped to 1, so high can be 0. Speed 1 gives 0, 1, 1. Speed 4 gives
    // 3, 2, 1. Speed 100 gives 89, 60, 30, because 0.9f is a little under 0.9.
    return {part(0.9f), std::max(part(0.6f), 1), std::max(part(0.3f), 1)};
}
