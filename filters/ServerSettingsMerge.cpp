#include "filters/ServerSettingsMerge.h"

#include "filters/CSpamTrapFilter.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"

#include <unordered_set>

namespace {

std::wstring_view WithoutCr(std::wstring_view line)
{
    return line.ends_with(L'\r') ? line.substr(0, line.size() - 1) : line;
}

// Calls take(line) for each line of text, split at "\n".
template <class Take> void ForEachLine(std::wstring_view text, Take take)
{
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = text.size();
        take(text.substr(start, end - start));
        start = end + 1;
    }
}

void MergeListSetting(const CZelkSettings& server, const wchar_t* name)
{
    const std::wstring serverText = server.GetString(name);
    if (!serverText.empty())
        theAppSettings.SetString(name, MergeWholeLines(theAppSettings.GetString(name), serverText));
}

} // namespace

std::wstring MergeWholeLines(std::wstring_view own, std::wstring_view server)
{
    if (server.empty())
        return std::wstring(own);
    std::unordered_set<std::wstring_view> lines;
    ForEachLine(own, [&](std::wstring_view line) { lines.insert(WithoutCr(line)); });
    std::wstring merged(own);
    ForEachLine(server, [&](std::wstring_view line) {
        line = WithoutCr(line);
        if (!line.empty() && lines.insert(line).second) {
            merged += L'\n';
            merged += line;
        }
    });
    const std::size_t first = merged.find_first_not_of(L'\n');
    if (first == std::wstring::npos)
        return {};
    return merged.substr(first, merged.find_last_not_of(L'\n') - first + 1);
}

bool MergeServerSettings(std::string_view xml)
{
    CZelkSettings server;
    if (!server.LoadFromString(xml))
        return false;
    MergeListSetting(server, L"IgnoreDomains");
    theAppSettings.SetString(L"PreloadedLinkFilter", server.GetString(L"PreloadedLinkFilter"));
    theAppSettings.SetString(L"SpamTrapSettingsServer", server.GetString(L"SpamTrapSettings"));
    CSpamTrapFilter::MergeSpamTrapSettings();
    theAppSettings.SetString(L"JScriptTemplates", server.GetString(L"JScriptTemplates"));
    MergeListSetting(server, L"BlockDomains");
    return true;
}
