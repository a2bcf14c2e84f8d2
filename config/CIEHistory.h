#pragma once
// Recently visited web addresses for the start-address combos and the
// history chooser, read from the program's own URL history (UrlHistory).
// Only entries whose URL is longer than 7 characters and begins with "http"
// are used. UI thread; one object per use.
#include "foundation/UrlHistory.h"

#include <ctime>
#include <vector>

class wxItemContainer;

class CIEHistory
{
public:
    CIEHistory() = default;
    // A history of its own (tests).
    explicit CIEHistory(UrlHistory history) : m_history(std::move(history)) {}

    // The usable entries, newest first.
    std::vector<URL_HISTORY_ENTRY> UsableEntries() const;
    // Appends the URLs visited within the last days whole days.
    void FillComboBox(wxItemContainer* combo, int days, std::time_t now = std::time(nullptr)) const;
    // Records a visit of url now, titled with its host in lower case (the URL
    // itself when it has none).
    void AddUrl(const std::wstring& url, std::time_t now = std::time(nullptr));

    // Whether the history offers this URL.
    static bool IsUsableUrl(const std::wstring& url);

private:
    UrlHistory m_history;
};
