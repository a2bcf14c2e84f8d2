#include "filters/SearchPlaceholders.h"

#include "foundation/UrlEncoding.h"

#include <cwctype>

std::wstring ExpandPlaceholders(std::wstring_view text,
                                const std::function<std::optional<std::wstring>(wchar_t)>& value)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, L"%%") == 0 && i + 2 < text.size()) {
            if (const auto expanded = value(text[i + 2])) {
                result += *expanded;
                i += 3;
                continue;
            }
        }
        result += text[i++];
    }
    return result;
}

std::wstring EscapeSearchValue(std::wstring_view value)
{
    static constexpr std::wstring_view kDelimiters = L"&|?#%\"'<>";
    std::wstring result;
    for (const wchar_t c : value) {
        if (c <= 0x20 || c == 0x7F || kDelimiters.find(c) != std::wstring_view::npos) {
            result += L'%';
            result += HexDigit(static_cast<unsigned>(c) >> 4);
            result += HexDigit(static_cast<unsigned>(c));
        } else {
            result += c;
        }
    }
    return result;
}
