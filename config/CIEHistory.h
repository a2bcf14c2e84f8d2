#pragma once
// Recently visited web addresses for the start-address combos and the
// history chooser: the program's own URL history (UrlHistory) merged with
// the user's web browsers' (BrowserHistory), newest first, each address
// once. Only entries whose URL is longer than 7 characters and begins with
// "http" are used. UI thread; one object per use.
#include "foundation/UrlHistory.h"

#include <ctime>
#include <string>
#include <vector>

class wxItemContainer;

class CIEHistory
{
public:
    // Our history and the browsers of the user's home folder.
    CIEHistory();
    // A history of its own and the browsers under browserHome, none when
    // empty (tests).
    explicit CIEHistory(UrlHistory history, std::wstring browserHome = {})
        : m_history(std::move(history)), m_browserHome(std::move(browserHome))
    {
    }

    // The usable entries, newest first, each URL once.
    std::vector<URL_HISTORY_ENTRY> UsableEntries() const;
    // Appends the URLs visited within the last days whole days.
    void FillComboBox(wxItemContainer* combo, int days, std::time_t now = std::time(nullptr)) const;
    // Records a visit of url now in our own history, titled with its host in
    // lower case (the URL itself when it has none).
    void AddUrl(const std::wstring& url, std::time_t now = std::time(nullptr));

    // Whether the history offers this URL.
    static bool IsUsableUrl(const std::wstring& url);

private:
    UrlHistory m_history;
    std::wstring m_browserHome;
};
