/*
 * Narrows the header text to the final response, finds its first Content-Type line and reduces the
 * value to a bare lower-case type. IsAllowed then binary-searches that type in theMimeTypes and
 * reads the settings letter at the found index. The settings come from one snapshot taken at the
 * start of each check.
 */
#include "filters/CContentTypeFilter.h"

#include "filters/MimeTypes.h"
#include "foundation/GlobalSettings.h"
#include "platform/Locale.h"

#include <algorithm>

CContentTypeFilter theContentTypeFilter;

namespace {

// The lines of the response that came last: after the last status line.
std::wstring_view FinalResponse(std::wstring_view headers)
{
    std::size_t start = 0;
    for (std::size_t line = 0; line < headers.size();) {
        // Each line ends at the next '\n' or at the end of the text. If no line starts with
        // "HTTP/", start stays 0 and the whole text counts. For example, with "HTTP/1.1 100
        // Continue" followed later by "HTTP/1.1 200 OK", the block begins at the second line.
        const std::size_t end = std::min(headers.find(L'\n', line), headers.size());
        if (platform::EqualsNoCase(headers.substr(line, std::min<std::size_t>(5, end - line)),
                                   L"HTTP/"))
            start = line;
        line = end + 1;
    }
    return headers.substr(start);
}

std::wstring_view TrimBlanks(std::wstring_view text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos)
        return {};
    // Only spaces and tabs are trimmed. A trailing '\r' is removed earlier by TypeOfValue's cut.
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// The type of a header value: leading ';' skipped, parameters cut off.
std::wstring_view TypeOfValue(std::wstring_view value)
{
    // For example, " text/html; charset=utf-8\r" is cut at ';' to " text/html" and trimmed to
    // "text/html". ";;text/plain" first loses its leading semicolons.
    value.remove_prefix(std::min(value.find_first_not_of(L';'), value.size()));
    return TrimBlanks(value.substr(0, value.find_first_of(L";\r")));
}

} // namespace

void CContentTypeFilter::LoadSettings()
{
    Settings settings;
    settings.letters = theAppSettings.GetString(L"MIMEAllowed");
    settings.enabled = theAppSettings.GetBool(L"EnableMIMEFilter");
    settings.unknownAllowed = theAppSettings.GetBool(L"AllowUnknownMIME");
    m_settings.Set(std::move(settings));
}

std::optional<std::wstring> CContentTypeFilter::FindContentType(std::wstring_view headers)
{
    std::wstring_view block = FinalResponse(headers);
    while (!block.empty()) {
        const std::size_t end = std::min(block.find(L'\n'), block.size());
        const std::wstring_view line = block.substr(0, end);
        // The min keeps the view from overshooting when the last line has no '\n'.
        block.remove_prefix(std::min(end + 1, block.size()));
        const std::size_t colon = line.find(L':');
        // A folded continuation line starts with a blank and names nothing.
        if (colon == std::wstring_view::npos || line.empty() || line[0] == L' ' ||
            line[0] == L'\t' ||
            !platform::EqualsNoCase(TrimBlanks(line.substr(0, colon)), L"content-type"))
            continue;
        const std::wstring_view type = TypeOfValue(line.substr(colon + 1));
        // The first Content-Type line decides even when its value is empty; later lines are not
        // consulted.
        if (type.empty())
            return std::nullopt;
        return platform::ToLower(type);
    }
    return std::nullopt;
}

bool CContentTypeFilter::IsAllowed(std::wstring_view headers, std::wstring& contentType) const
{
    const std::shared_ptr<const Settings> settings = m_settings.Get();
    // When disabled, contentType is left untouched.
    if (!settings->enabled)
        return true;
    // With no letters stored, the type is not looked up at all and contentType is left untouched.
    if (settings->letters.empty())
        return settings->unknownAllowed;
    const std::optional<std::wstring> type = FindContentType(headers);
    if (!type)
        return settings->unknownAllowed;
    // contentType is set before the lookup, so unknown types are reported to the caller as well.
    contentType = *type;
    // lower_bound is a binary search, so theMimeTypes must be in ascending order for a known type
    // to be found.
    const auto found = std::lower_bound(theMimeTypes.begin(), theMimeTypes.end(), *type);
    if (found == theMimeTypes.end() || *found != *type)
        return settings->unknownAllowed;
    // For example, a type at index 3 is allowed with letters "NNNY" and refused with "NNY",
    // because index 3 lies beyond the stored letters.
    const auto index = static_cast<std::size_t>(found - theMimeTypes.begin());
    // A known type beyond the stored letters is refused.
    return index < settings->letters.size() && settings->letters[index] == L'Y';
}
