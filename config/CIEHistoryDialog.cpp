#include "config/CIEHistoryDialog.h"

#include "app/AppMessageBox.h"
#include "foundation/FormatStringText.h"
#include "foundation/CStringTable.h"
#include "foundation/MarkupEscape.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
enum
{
    kList = 1402,
    kSelectAll = 1410,
    kDeselectAll = 1409,
    kCount = 1413,
};
} // namespace

CIEHistoryDialog::CIEHistoryDialog(wxWindow* parent, CIEHistory history)
    : CIEHistoryDialog(parent, history.UsableEntries())
{
}

CIEHistoryDialog::CIEHistoryDialog(wxWindow* parent, std::vector<URL_HISTORY_ENTRY> entries)
    : wxDialog(parent, wxID_ANY, "Internet Explorer history", wxDefaultPosition, wxSize(640, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_entries(std::move(entries))
{
    m_list = new wxListCtrl(this, kList, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    m_list->EnableCheckBoxes();
    m_list->InsertColumn(0, LoadStringText(143), wxLIST_FORMAT_LEFT, 300);
    m_list->InsertColumn(1, LoadStringText(198), wxLIST_FORMAT_LEFT, 250);
    m_list->Freeze(); // one layout for all rows, not one per row
    for (const URL_HISTORY_ENTRY& entry : m_entries) {
        const long row = m_list->InsertItem(m_list->GetItemCount(), entry.url);
        m_list->SetItem(row, 1, entry.title);
    }
    m_list->Thaw();
    m_count = new wxStaticText(this, kCount, "");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kSelectAll, "Select All"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, kDeselectAll, "Deselect all"), 0, wxALL, 4);
    buttons->Add(m_count, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    buttons->Add(new wxButton(this, wxID_OK, "Save file..."), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(true); }, kSelectAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(false); }, kDeselectAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, wxID_OK);
    m_list->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent&) { UpdateCount(); });
    m_list->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent&) { UpdateCount(); });
    UpdateCount();
}

int CIEHistoryDialog::ShowModal()
{
    if (m_entries.empty()) {
        AppMessageBox(GetParent(), 197, 0, MB_OK | MB_ICONEXCLAMATION);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

std::string CIEHistoryDialog::BuildPage(const std::vector<URL_HISTORY_ENTRY>& entries)
{
    std::string page = "<html>\r\n<head>\r\n<title>IE History</title>\r\n<meta "
                       "http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=UTF-8\">\r\n</head>\r\n";
    for (const URL_HISTORY_ENTRY& entry : entries)
        page += "<a href=\"" + EscapeMarkup(ToUtf8(entry.url), kEscapeApostrophe) + "\">" +
                EscapeMarkup(ToUtf8(entry.title)) + "</a><br>\r\n";
    return page + "</body></html>";
}

bool CIEHistoryDialog::SaveTicked(const std::wstring& path)
{
    std::vector<URL_HISTORY_ENTRY> ticked;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->IsItemChecked(row))
            ticked.push_back(m_entries[static_cast<std::size_t>(row)]);
    return WriteFileAtomically(path, BuildPage(ticked));
}

void CIEHistoryDialog::TickAll(bool ticked)
{
    m_busy = true; // one count after the loop, not one per row
    m_list->Freeze();
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        m_list->CheckItem(row, ticked);
    m_list->Thaw();
    m_busy = false;
    UpdateCount();
}

int CIEHistoryDialog::TickedCount() const
{
    int count = 0;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        count += m_list->IsItemChecked(row) ? 1 : 0;
    return count;
}

void CIEHistoryDialog::UpdateCount()
{
    if (m_busy)
        return;
    const int count = TickedCount();
    m_count->SetLabel(FormatStringText(LoadStringText(161), {std::to_wstring(count)}));
    FindWindow(wxID_OK)->Enable(count > 0);
}

void CIEHistoryDialog::OnSave()
{
    wxFileDialog prompt(this, LoadStringText(249), wxEmptyString, "history.html",
                        "HTML file (*.html)|*.html", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (prompt.ShowModal() != wxID_OK)
        return;
    const std::wstring path = prompt.GetPath().ToStdWstring();
    if (!SaveTicked(path))
        return;
    m_filePath = path;
    EndModal(wxID_OK);
}
