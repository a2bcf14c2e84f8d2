#pragma once
// The history chooser: the usable history entries with check boxes; the
// ticked ones are written as a small HTML page of links whose file the
// caller uses as a start address. UI thread, modal.
#include "config/CIEHistory.h"

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxListCtrl;
class wxStaticText;

class CIEHistoryDialog : public wxDialog
{
public:
    explicit CIEHistoryDialog(wxWindow* parent, CIEHistory history = CIEHistory());

    int ShowModal() override;
    // The written page's path after OK.
    const std::wstring& GetFilePath() const { return m_filePath; }

    // The page listing entries: URLs and titles escaped for HTML.
    static std::string BuildPage(const std::vector<URL_HISTORY_ENTRY>& entries);
    // Writes the page of the ticked rows to path (private, whole or not at all).
    bool SaveTicked(const std::wstring& path);
    void TickAll(bool ticked);
    int TickedCount() const;

private:
    void UpdateCount();
    void OnSave();

    std::vector<URL_HISTORY_ENTRY> m_entries;
    std::wstring m_filePath;
    wxListCtrl* m_list = nullptr;
    wxStaticText* m_count = nullptr;
};
