#include "filters/ListText.h"

#include "platform/Locale.h"

#include <charconv>
#include <string>

namespace {

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::wstring_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::vector<std::wstring_view> SplitListLines(std::wstring_view text)
{
    std::vector<std::wstring_view> lines;
    for (std::wstring_view line : Split(text, L'\n')) {
        if (line.ends_with(L'\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::wstring_view> SplitListColumns(std::wstring_view line)
{
    return Split(line, L'\t');
}

std::optional<std::int64_t> ReadListNumber(std::wstring_view column)
{
    constexpr std::int64_t kLowest = INT32_MIN, kHighest = UINT32_MAX;
    while (!column.empty() && platform::IsSpace(column.front()))
        column.remove_prefix(1);
    while (!column.empty() && platform::IsSpace(column.back()))
        column.remove_suffix(1);
    bool negative = false;
    if (!column.empty() && (column.front() == L'-' || column.front() == L'+')) {
        negative = column.front() == L'-';
        column.remove_prefix(1);
    }
    if (column.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (wchar_t c : column) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
        if (value > kHighest + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < kLowest || value > kHighest)
        return std::nullopt;
    return value;
}

std::int32_t ReadLeadingListNumber(std::wstring_view column)
{
    std::size_t at = 0;
    while (at < column.size() && platform::IsSpace(column[at]))
        ++at;
    std::string digits;
    if (at < column.size() && (column[at] == L'-' || column[at] == L'+'))
        digits.push_back(column[at++] == L'-' ? '-' : '+');
    if (digits == "+")
        digits.clear(); // from_chars takes no plus sign
    for (; at < column.size() && column[at] >= L'0' && column[at] <= L'9'; ++at)
        digits.push_back(static_cast<char>(column[at]));
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}
