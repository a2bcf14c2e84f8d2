#include "foundation/WildcardMatch.h"

#include "platform/Locale.h"

#include <string>

namespace {

// Both texts lower-cased. Greedy with one back-track point: the last "*"
// seen, retried one text character later on each mismatch.
bool MatchLowered(std::wstring_view t, std::wstring_view m)
{
    const std::size_t n = t.size(), k = m.size();
    std::size_t i = 0, j = 0;
    while (i < n && j < k && m[j] != L'*') {
        if (m[j] != t[i] && m[j] != L'?')
            return false;
        ++i, ++j;
    }
    if (j == k)
        return i == n;

    std::size_t maskRestart = 0, textRestart = 0;
    while (i < n) {
        if (j < k && m[j] == L'*') {
            maskRestart = ++j;
            textRestart = i + 1;
        } else if (j < k && (m[j] == t[i] || m[j] == L'?')) {
            ++i, ++j;
        } else {
            j = maskRestart;
            i = textRestart++;
        }
    }
    while (j < k && m[j] == L'*')
        ++j;
    return j == k;
}

} // namespace

bool WildcardMatch(std::wstring_view text, std::wstring_view mask)
{
    if (mask.find_first_of(kWildcardCharacters) == std::wstring_view::npos)
        return text == mask;
    return MatchLowered(platform::ToLower(text), platform::ToLower(mask));
}

bool WildcardMatch(const wchar_t* text, const wchar_t* mask)
{
    if (!text || !mask)
        return false;
    return WildcardMatch(std::wstring_view(text), std::wstring_view(mask));
}
