/*
 * Formats a byte count in the largest unit it reaches. Bytes and KB come from integer division; MB
 * and GB are written in fixed notation by std::to_chars.
 */
#include "app/panes/ReceivedBytesText.h"

#include <charconv>

namespace {

constexpr std::uint64_t kKilobyte = 1024;
constexpr std::uint64_t kMegabyte = kKilobyte * 1024;
constexpr std::uint64_t kGigabyte = kMegabyte * 1024;

std::wstring Fixed(float value, int decimals, const wchar_t* unit)
{
    char digits[64];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    return L" " + std::wstring(digits, written.ptr) + unit;
}

} // namespace

std::wstring ReceivedBytesText(std::uint64_t bytes)
{
    if (bytes < kKilobyte)
        return L" " + std::to_wstring(bytes);
    if (bytes < kMegabyte)
        return L" " + std::to_wstring(bytes / kKilobyte) + L" KB";
    // Whole kilobytes (or megabytes) first, the last step in single
    // precision, as the figures always were.
    if (bytes < kGigabyte)
        return Fixed(static_cast<float>(bytes / kKilobyte) / 1024.0f, 2, L" MB");
    // For example, 1,610,612,736 bytes is 1536 whole megabytes, and 1536 / 1024 = 1.5, shown as "
    // 1.500 GB".
    return Fixed(static_cast<float>(bytes / kMegabyte) / 1024.0f, 3, L" GB");
}
