#pragma once
// The received bytes as the monitor panel shows them after its caption:
// " 1023", " 1 KB", " 1.00 MB", " 1.000 GB" (whole units rounded down below
// a megabyte; the decimal point is always '.'). Any thread (pure).
#include <cstdint>
#include <string>

std::wstring ReceivedBytesText(std::uint64_t bytes);
