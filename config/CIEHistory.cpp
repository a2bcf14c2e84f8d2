/*
 * Merges the program's own URL history with the browsers' histories into one list, filters and
 * orders it, and fills combo boxes with its recent part. AddUrl writes only to the program's own
 * history.
 */
#include "config/CIEHistory.h"

#include "foundation/BrowserHistory.h"
#include "foundation/UrlHelpers.h"

#include <wx/ctrlsub.h>
#include <wx/utils.h>

#include <algorithm>
#include <unordered_set>

CIEHistory::CIEHistory() : m_browserHome(wxGetHomeDir().ToStdWstring()) {}

std::vector<URL_HISTORY_ENTRY> CIEHistory::UsableEntries() const
{
    std::vector<URL_HISTORY_ENTRY> entries = m_history.Read();
    std::vector<URL_HISTORY_ENTRY> browsers = ReadBrowserHistories(m_browserHome);
    entries.insert(entries.end(), std::make_move_iterator(browsers.begin()),
                   std::make_move_iterator(browsers.end()));
    std::erase_if(entries, [](const URL_HISTORY_ENTRY& e) { return !IsUsableUrl(e.url); });
    // The stable sort keeps own-history entries ahead of browser entries with the same visit time.
    // Because the list is now newest first, the duplicate filter below keeps each URL's newest
    // visit.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.visited > b.visited; });
    // The newest visit of an address stands for it.
    std::unordered_set<std::wstring> seen;
    std::erase_if(entries,
                  [&seen](const URL_HISTORY_ENTRY& e) { return !seen.insert(e.url).second; });
    return entries;
}

bool CIEHistory::IsUsableUrl(const std::wstring& url)
{
    return url.size() > 7 && url.compare(0, 4, L"http") == 0;
}

void CIEHistory::FillComboBox(wxItemContainer* combo, int days, std::time_t now) const
{
    if (!combo)
        return;
    // The product is computed in 64 bits so a large day count cannot overflow int. Example: days 1
    // at now 100000 gives an oldest time of 13600.
    const std::int64_t oldest = static_cast<std::int64_t>(now) - std::int64_t{days} * 86400;
    for (const URL_HISTORY_ENTRY& entry : UsableEntries())
        if (entry.visited >= oldest)
            combo->Append(entry.url);
}

void CIEHistory::AddUrl(const std::wstring& url, std::time_t now)
{
    std::wstring host;
    const std::wstring clean = UrlHistory::WithoutUserInfo(url);
    if (!GetUrlHost(clean, host) || host.empty())
        host = clean;
    m_history.Add(clean, host, static_cast<std::int64_t>(now));
}
