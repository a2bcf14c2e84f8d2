/*
 * Shows the CWeekHours grid with four levels, where a level's index in kLevels is its cell value
 * (0 to 3). CellsFromText and TextFromCells convert between grid cells and the stored letters.
 * OnInitDialog fills the grid from "SchedulerItems" and enables it only when the check is on.
 * Switching the check on is refused while all three stored speed levels are 0. SaveSettings writes
 * the letters and the check.
 */
#include "config/ST_Scheduler.h"

#include "app/AppMessageBox.h"
#include "foundation/CStringTable.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <cwchar>

namespace {

constexpr std::uint32_t kSetLimitsFirst = 447;
// The levels by cell value: unlimited, high, middle, low.
constexpr wchar_t kLetters[] = L"UHML";
// A legend entry: its caption's string id and its colour.
struct LEVEL
{
    std::uint32_t textId;
    COLORREF colour;
};
// Colours are COLORREF. Entry 0 becomes the grid's first item; entries 1 to 3 are added with their
// index as the value.
constexpr LEVEL kLevels[] = {{620, 0xFFFFFF}, {621, 0x00CC66}, {622, 0x33FFFF}, {623, 0x0099FF}};

} // namespace

ST_Scheduler::ST_Scheduler()
{
    SetCaption(L"Network::Scheduler");
}

CWeekHours::Cells ST_Scheduler::CellsFromText(std::wstring_view text)
{
    CWeekHours::Cells cells{};
    if (text.size() != cells.size())
        return cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The NUL test matters because wcschr also finds the terminator, which would give value 4.
        const wchar_t* letter = text[i] ? std::wcschr(kLetters, text[i]) : nullptr;
        // A letter's offset in kLetters is its value, e.g. 'M' gives 2; a letter that is not found
        // gives 0.
        cells[i] = letter ? static_cast<int>(letter - kLetters) : 0;
    }
    return cells;
}

std::wstring ST_Scheduler::TextFromCells(const CWeekHours::Cells& cells)
{
    std::wstring text;
    text.reserve(cells.size());
    for (const int value : cells)
        text += value >= 0 && value <= 3 ? kLetters[value] : kLetters[0];
    return text;
}

void ST_Scheduler::CreateControls()
{
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* use = new wxCheckBox(this, kUseScheduler, "Use bandwidth limit scheduler");
    sizer->Add(use, 0, wxALL, gap);
    m_grid = new CWeekHours(this, kGrid);
    m_grid->SetFirstItem(kLevels[0].colour, LoadStringText(kLevels[0].textId));
    for (int value = 1; value <= 3; ++value)
        m_grid->AddItem(LoadStringText(kLevels[value].textId), kLevels[value].colour, value);
    m_grid->SetColumnLayout(18, 18);
    m_grid->SetRowLayout(40, 18);
    m_grid->SetLegendLayout(18, 4, 0);
    sizer->Add(m_grid, 0, wxALL, gap);
    SetSizer(sizer);
    use->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseSchedulerClicked(); });
}

bool ST_Scheduler::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    m_grid->SetCells(CellsFromText(m_pSettings->GetString(L"SchedulerItems")));
    LoadCheck(kUseScheduler, L"UseScheduler");
    m_grid->SetEnabled(Control<wxCheckBox>(kUseScheduler)->GetValue());
    return true;
}

void ST_Scheduler::OnUseSchedulerClicked()
{
    auto* use = Control<wxCheckBox>(kUseScheduler);
    // Reads the levels stored in m_pSettings, not any page's unsaved edits. When all three are 0
    // the check is turned back off.
    if (use->GetValue() && m_pSettings->GetNumber(L"NormalLimit") == 0 &&
        m_pSettings->GetNumber(L"LowLimit") == 0 && m_pSettings->GetNumber(L"HighLimit") == 0) {
        AppMessageBox(this, kSetLimitsFirst, 0, MB_OK | MB_ICONEXCLAMATION);
        use->SetValue(false);
    }
    m_grid->SetEnabled(use->GetValue());
}

void ST_Scheduler::SaveSettings()
{
    m_pSettings->SetString(L"SchedulerItems", TextFromCells(m_grid->GetCells()));
    SaveCheck(kUseScheduler, L"UseScheduler");
}
