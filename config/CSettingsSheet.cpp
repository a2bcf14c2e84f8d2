/*
 * Runs a settings dialog with a tree of pages over one shared store. Pages are registered as
 * factories in slots, each with an empty holder panel in the book, and are built only when first
 * shown. A caption with "::" puts the page under a group node that is created on demand and holds
 * no page. Changing pages makes the page left save and validate and can veto the change; OK makes
 * every built page do the same, starting with the current one, before the dialog closes.
 */
#include "config/CSettingsSheet.h"

#include "config/CSettingsPropertyPage.h"
#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

namespace {

constexpr std::uint32_t kSelectChildText = 135;
constexpr int kTreeWidth = 200;

// String 135 names the group in place of its "%s".
wxString SelectChildText(const std::wstring& group)
{
    // The loaded text is formatted with the group name as its only argument.
    return FormatStringText(LoadStringText(kSelectChildText), {group});
}

} // namespace

CSettingsSheet::CSettingsSheet(wxWindow* parent, const wxString& title, CZelkSettings& store)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_store(store)
{
    m_book = new wxTreebook(this, wxID_ANY);
    m_book->GetTreeCtrl()->SetMinSize(wxSize(FromDIP(kTreeWidth), -1));
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->AddButton(new wxButton(this, wxID_HELP));
    buttons->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_book, 1, wxEXPAND | wxALL, FromDIP(6));
    sizer->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(6));
    SetSizer(sizer);
    SetSize(FromDIP(wxSize(800, 560)));
    SetMinSize(FromDIP(wxSize(640, 420)));
    CentreOnParent();

    m_book->Bind(wxEVT_TREEBOOK_PAGE_CHANGING, &CSettingsSheet::OnPageChanging, this);
    m_book->Bind(wxEVT_TREEBOOK_PAGE_CHANGED, &CSettingsSheet::OnPageChanged, this);
    // OK is bound to OnOk, which closes the dialog only after every built page has been confirmed.
    Bind(wxEVT_BUTTON, &CSettingsSheet::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSettingsSheet::OnHelpButton, this, wxID_HELP);
}

int CSettingsSheet::GroupNode(const std::wstring& group)
{
    // Looks the group up by name; the book index is found anew each time because inserting pages
    // shifts indexes.
    for (const auto& [name, node] : m_groups)
        if (name == group)
            return m_book->FindPage(node);
    // The group node is a plain panel with a hint text and no slot, so SlotOfBookIndex maps it to
    // -1.
    auto* node = new wxPanel(m_book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(node, wxID_ANY, SelectChildText(group)), 0, wxALL, FromDIP(12));
    node->SetSizer(sizer);
    m_book->AddPage(node, group);
    m_groups.emplace_back(group, node);
    return m_book->FindPage(node);
}

int CSettingsSheet::AddPage(const std::wstring& caption, PageFactory factory)
{
    Slot slot;
    slot.caption = caption;
    slot.factory = std::move(factory);
    // The holder starts empty; BuildPage later adds the real page to its sizer.
    slot.holder = new wxPanel(m_book);
    slot.holder->SetSizer(new wxBoxSizer(wxVERTICAL));
    const std::size_t mark = caption.find(L"::");
    if (mark == std::wstring::npos) {
        m_book->AddPage(slot.holder, caption);
    } else {
        // A sub-page goes after the group's other sub-pages.
        const int group = GroupNode(caption.substr(0, mark));
        m_book->InsertSubPage(static_cast<size_t>(group), slot.holder, caption.substr(mark + 2));
        m_book->ExpandNode(static_cast<size_t>(group));
    }
    m_slots.push_back(std::move(slot));
    // Returns the slot index, which differs from the book index once group nodes exist.
    return static_cast<int>(m_slots.size()) - 1;
}

int CSettingsSheet::FindPage(const std::wstring& caption) const
{
    // With duplicate captions the first slot wins.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].caption == caption)
            return static_cast<int>(i);
    return -1;
}

CSettingsPropertyPage* CSettingsSheet::Page(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_slots.size()))
        return nullptr;
    return m_slots[index].page;
}

int CSettingsSheet::SlotOfBookIndex(int bookIndex) const
{
    if (bookIndex < 0)
        return -1;
    const wxWindow* holder = m_book->GetPage(static_cast<size_t>(bookIndex));
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].holder == holder)
            return static_cast<int>(i);
    return -1;
}

int CSettingsSheet::CurrentPage() const
{
    return SlotOfBookIndex(m_book->GetSelection());
}

bool CSettingsSheet::BuildPage(Slot& slot)
{
    if (slot.page)
        return true;
    // A missing factory or a null result leaves the slot unbuilt, and the page then never appears.
    CSettingsPropertyPage* page = slot.factory ? slot.factory() : nullptr;
    if (!page)
        return false;
    // The store is set before Create so that loading during creation reads this sheet's store.
    page->m_pSettings = &m_store;
    if (!page->Create(slot.holder)) {
        // The slot stays unbuilt, so the next showing asks the factory again.
        delete page;
        return false;
    }
    slot.page = page;
    slot.holder->GetSizer()->Add(page, 1, wxEXPAND | wxALL, FromDIP(6));
    slot.holder->Layout();
    return true;
}

bool CSettingsSheet::SelectPage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_slots.size()))
        return false;
    // Through the book's own change, so the page left saves and may refuse.
    const int bookIndex = m_book->FindPage(m_slots[index].holder);
    m_book->SetSelection(static_cast<size_t>(bookIndex));
    // A vetoed change leaves the old selection, which is reported as failure.
    if (m_book->GetSelection() != bookIndex)
        return false;
    BuildPage(m_slots[index]); // when the book sent no change: it was shown already
    return true;
}

void CSettingsSheet::OnPageChanging(wxBookCtrlEvent& event)
{
    const int old = SlotOfBookIndex(event.GetOldSelection());
    // Unbuilt pages and group nodes are not asked; the page left is always told direction 1.
    if (old >= 0 && m_slots[old].page && !m_slots[old].page->LeavePage(1)) {
        event.Veto();
        return;
    }
    event.Skip();
}

void CSettingsSheet::OnPageChanged(wxBookCtrlEvent& event)
{
    const int index = SlotOfBookIndex(event.GetSelection());
    // OnSetActive runs on every showing, not only the first, so pages can reload values other
    // pages stored.
    if (index >= 0 && BuildPage(m_slots[index]))
        m_slots[index].page->OnSetActive();
    event.Skip();
}

bool CSettingsSheet::ConfirmPages()
{
    const int current = CurrentPage();
    std::vector<int> order;
    // Example: four slots with slot 2 current give the order 2, 0, 1, 3, so the visible page is
    // checked first.
    if (current >= 0)
        order.push_back(current);
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i)
        if (i != current)
            order.push_back(i);
    for (const int i : order) {
        CSettingsPropertyPage* page = m_slots[i].page;
        if (page && !page->LeavePage(1)) {
            if (i != current)
                m_book->ChangeSelection(static_cast<size_t>(m_book->FindPage(m_slots[i].holder)));
            return false;
        }
    }
    return true;
}

void CSettingsSheet::OnOk(wxCommandEvent&)
{
    if (ConfirmPages())
        EndModal(wxID_OK);
}

void CSettingsSheet::OnHelpButton(wxCommandEvent&)
{
    const int current = CurrentPage();
    // Group nodes and unbuilt pages have no help to show.
    if (current >= 0 && m_slots[current].page)
        m_slots[current].page->OnHelp();
}
