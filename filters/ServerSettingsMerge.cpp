#include "filters/ServerSettingsMerge.h"

#include "filters/CSpamTrapFilter.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>
#include <vector>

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
    // Sorted views and binary searches: no allocation per line, so lists of
    // a hundred thousand lines merge at once.
    std::vector<std::wstring_view> known;
    known.reserve(static_cast<std::size_t>(std::count(own.begin(), own.end(), L'\n') + 1));
    ForEachLine(own, [&](std::wstring_view line) { known.push_back(WithoutCr(line)); });
    std::sort(known.begin(), known.end());

    std::vector<std::wstring_view> fresh; // server lines the user lacks, in server order
    ForEachLine(server, [&](std::wstring_view line) {
        line = WithoutCr(line);
        if (!line.empty() && !std::binary_search(known.begin(), known.end(), line))
            fresh.push_back(line);
    });
    // A line the server repeats is added once, where it first stands.
    std::vector<std::size_t> order(fresh.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return fresh[a] < fresh[b]; });
    std::vector<bool> repeated(fresh.size(), false);
    for (std::size_t i = 1; i < order.size(); ++i)
        repeated[order[i]] = fresh[order[i]] == fresh[order[i - 1]];

    // Built and trimmed in one buffer: each copy of a list this size costs
    // more in fresh pages than the merge itself.
    std::wstring merged;
    merged.reserve(own.size() + server.size() + 1);
    merged = own;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (repeated[i])
            continue;
        merged += L'\n';
        merged += fresh[i];
    }
    const std::size_t first = merged.find_first_not_of(L'\n');
    if (first == std::wstring::npos)
        return {};
    merged.resize(merged.find_last_not_of(L'\n') + 1);
    merged.erase(0, first);
    return merged;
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
    // A document without templates (the built-in one holds none) leaves the
    // templates the user has, so they are not wiped at every start.
    if (const std::wstring templates = server.GetString(L"JScriptTemplates"); !templates.empty())
        theAppSettings.SetString(L"JScriptTemplates", templates);
    MergeListSetting(server, L"BlockDomains");
    return true;
}
