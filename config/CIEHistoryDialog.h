#pragma once
// The history chooser: the usable history entries grouped by day, with check
// boxes; the user ticks them by hand, by date range and by substring, and
// the ticked ones are written as a small HTML page of links whose file the
// caller uses as a start address. UI thread, modal; the caller reads
// GetFilePath after OK.
#include "config/CIEHistory.h"

#include <wx/dialog.h>
#include <wx/treelist.h>

#include <ctime>
#include <string>
#include <vector>

class wxChoice;
class wxStaticText;

class CIEHistoryDialog : public wxDialog
{
public:
    explicit CIEHistoryDialog(wxWindow* parent, CIEHistory history = CIEHistory());
    // Lists these entries (a history read elsewhere), aged against now.
    CIEHistoryDialog(wxWindow* parent, std::vector<URL_HISTORY_ENTRY> entries,
                     std::time_t now = std::time(nullptr));

    // Without entries: message 197 and wxID_CANCEL, the dialog unshown.
    int ShowModal() override;
    // The written page's path after OK.
    const std::wstring& GetFilePath() const { return m_filePath; }

    // The page listing entries: URLs and titles escaped for HTML.
    static std::string BuildPage(const std::vector<URL_HISTORY_ENTRY>& entries);
    // Writes the page of the ticked rows to path (private, whole or not at all).
    bool SaveTicked(const std::wstring& path);
    // "Save file...": asks for the file and writes it; false when cancelled
    // or not written, the dialog then stays open.
    bool Save();
    // The buttons' actions, for the buttons and tests.
    void TickAll(bool ticked);
    void AddToSelection();
    // The ticked entries in list order (newest day first).
    std::vector<URL_HISTORY_ENTRY> TickedEntries() const;
    int TickedCount() const;
    // The user ticked or unticked item: a day passes its state to its rows,
    // a row's day shows whether all, none or some of its rows are ticked.
    void ItemTicked(wxTreeListItem item);

private:
    struct Row
    {
        URL_HISTORY_ENTRY entry;
        int age = 0; // whole days since the visit
        wxTreeListItem item;
    };
    // One group of rows of the same age; the range choices list the days.
    struct Day
    {
        int age = 0;
        std::size_t first = 0, end = 0; // its rows in m_rows
        wxTreeListItem item;
    };

    void CreateControls();
    void FillList(std::time_t now);
    void SetRowTicks(const std::vector<bool>& ticks);
    void UpdateDayTicks();
    void UpdateCount();
    void KeepRangeOrdered(bool oldestChanged);

    std::vector<Row> m_rows; // newest day first
    std::vector<Day> m_days;
    std::wstring m_filePath;
    wxTreeListCtrl* m_list = nullptr;
    wxChoice* m_oldest = nullptr;
    wxChoice* m_newest = nullptr;
    wxStaticText* m_count = nullptr;
};
