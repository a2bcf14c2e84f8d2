/*
 * Builds the "RegExp's" page: the current scheme's steps in a list on the left and the selected
 * step's settings on the right. The list handlers and m_bind both resolve records at each use,
 * through Records() (the current scheme's steps) and Selected() (the list's selection within
 * them). A scheme change therefore needs only ShowScheme, which relabels the list. A selection
 * change needs only ShowStep, which refreshes the bound controls. ShowStep also enables the script
 * and URL fields only while their flags are set, and the two flags call it again after every
 * change.
 */
#include "config/schemes/CPERegExpTab.h"

#include "config/schemes/CCustomParser.h"
#include "config/schemes/RecordListHandlers.h"
#include "config/schemes/SchemeEditorControls.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// A pointer to a bool member, so one loop binds every plain switch.
struct SWITCH
{
    int id;
    const char* label;
    bool CP_REGEXP::*member;
};

constexpr SWITCH kSwitches[] = {
    {1117, "Do not use RegExp (JScript only)", &CP_REGEXP::jsonly},
    {1141, "Do not process other RegExp if no result", &CP_REGEXP::skiponerror},
    {1122, "Replace CRLF/Tab to space", &CP_REGEXP::nocrlf},
    {1390, "Compile text from HTML", &CP_REGEXP::compiletext},
    {1470, "Compile full path URL's", &CP_REGEXP::compilefullpath},
    {1471, "Decode HTML entities", &CP_REGEXP::bDecodeEntities},
    {1472, "Named only", &CP_REGEXP::bNamedOnly},
};

// Turns a list of literals into the wxArrayString that Choice takes.
wxArrayString Items(std::initializer_list<const char*> texts)
{
    wxArrayString items;
    for (const char* text : texts)
        items.Add(text);
    return items;
}

void AddLabelled(wxWindow* parent, wxSizer* sizer, const char* label, wxWindow* control,
                 int proportion = 0)
{
    sizer->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxTOP, 4);
    sizer->Add(control, proportion, wxEXPAND);
}

} // namespace

CPERegExpTab::CPERegExpTab(wxWindow* parent, CCustomParser& editor)
    : wxPanel(parent), m_editor(editor), m_bind([this] { return Selected(); })
{
    // The list gets a getter for the records, the member that labels them, and ShowStep to run on
    // selection.
    m_list = new CRecordList(this, 1269, "Regular expressions",
                             RecordListHandlers<CP_REGEXP>([this] { return Records(); },
                                                           &CP_REGEXP::name,
                                                           [this](int) { ShowStep(); }));
    auto* step = new wxBoxSizer(wxVERTICAL);
    AddLabelled(this, step, "Source",
                m_bind.Choice(this, 1169,
                              Items({"Document source (original)",
                                     "Modified document by previous regexp",
                                     "Result of previous regexp (block)", "Source URL",
                                     "* Clipboard"}),
                              &CP_REGEXP::source));
    AddLabelled(this, step, "Action",
                m_bind.Choice(this, 1150,
                              Items({"Send result to next regexp", "Replace document by result",
                                     "Add result to current HTML document",
                                     "* Send result to RESULT window",
                                     "* Add result as URL to active queue",
                                     "* Put to <%CLIPBOARD%> variable",
                                     "* Add to <%CLIPBOARD%> variable"}),
                              &CP_REGEXP::action));
    wxTextCtrl* regexp =
        m_bind.Text(this, 1221, &CP_REGEXP::regexp, wxTE_MULTILINE, StripLineBreaks);
    regexp->SetFont(CourierFont(16));
    AddLabelled(this, step, "RegExp", regexp, 1);
    wxTextCtrl* result = m_bind.Text(this, 1207, &CP_REGEXP::result);
    result->SetFont(CourierFont());
    AddLabelled(this, step, "Result (formula)", result);

    // Runs after either flag is stored, so the field it governs is enabled or disabled at once.
    const auto enableEdits = [this](CP_REGEXP&) { ShowStep(); };
    step->Add(m_bind.Flag(this, 1147, "Preprocess result by JScript routines before action",
                          &CP_REGEXP::hasScript, enableEdits),
              0, wxTOP, 6);
    m_script = m_bind.Text(this, 1209, &CP_REGEXP::jscript, wxTE_MULTILINE);
    m_script->SetFont(CourierFont());
    step->Add(m_script, 1, wxEXPAND);
    step->Add(m_bind.Flag(this, 1069, "Affected on specific URL (wildcard allowed)",
                          &CP_REGEXP::hasUrlLimit, enableEdits),
              0, wxTOP, 6);
    m_urls = m_bind.Text(this, 1178, &CP_REGEXP::url);
    step->Add(m_urls, 0, wxEXPAND);
    step->Add(BuildSwitches(), 0, wxEXPAND | wxTOP, 6);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 6);
    sizer->Add(step, 2, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
    ShowScheme();
}

wxSizer* CPERegExpTab::BuildSwitches()
{
    auto* grid = new wxFlexGridSizer(2, 2, 12);
    grid->AddGrowableCol(1);
    // Each switch is followed by an empty spacer so that it takes a whole row of the two-column
    // grid, which keeps the label-and-field rows below aligned.
    for (const SWITCH& entry : kSwitches) {
        grid->Add(m_bind.Flag(this, entry.id, entry.label, entry.member));
        grid->AddSpacer(0);
    }
    grid->Add(m_bind.Flag(this, 1134, "Remove HTML tags (exclude selected)", &CP_REGEXP::nohtml));
    grid->Add(m_bind.Text(this, 1423, &CP_REGEXP::NonRemoveTags), 1, wxEXPAND);
    // The DLL name gets the same AcceptFileName check the General page uses.
    const auto library = [this](std::wstring& text) { return AcceptFileName(this, text); };
    grid->Add(new wxStaticText(this, wxID_ANY, "External DLL"));
    grid->Add(m_bind.Text(this, 1460, &CP_REGEXP::extDLL, 0, library), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Function"));
    grid->Add(m_bind.Text(this, 1461, &CP_REGEXP::extFunction), 1, wxEXPAND);
    return grid;
}

std::vector<CP_REGEXP>* CPERegExpTab::Records()
{
    CP_SCHEME* scheme = m_editor.CurrentScheme();
    // Null without a current scheme. Selected() is then null too, and ShowScheme disables the
    // list.
    return scheme ? &scheme->steps : nullptr;
}

CP_REGEXP* CPERegExpTab::Selected()
{
    return SelectedRecord(Records(), m_list);
}

void CPERegExpTab::ShowStep()
{
    m_bind.Show();
    const CP_REGEXP* step = Selected();
    // With no step selected, both dependent fields are disabled.
    m_script->Enable(step && step->hasScript);
    m_urls->Enable(step && step->hasUrlLimit);
}

void CPERegExpTab::ShowScheme()
{
    m_list->SetLabels(RecordLabels(Records(), &CP_REGEXP::name));
    // Records() is called again here rather than kept, since every use resolves it anew.
    m_list->Enable(Records() != nullptr);
    ShowStep();
}
