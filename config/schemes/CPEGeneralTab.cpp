/*
 * Builds the "General" page. Most of its controls go through m_bind, whose getter asks the editor
 * for the current scheme at each use, so they follow scheme changes without being rebound. Two
 * controls are handled by hand. The alias is checked with AcceptFileName and written straight into
 * the scheme. The result type is stored as a type's alias text: ShowScheme finds that text in the
 * model's types, and the combo's position 0 is reserved for "-- No results --". The XML views get
 * their text only through ShowXml and give it back through GlobalXml and CustomXml.
 */
#include "config/schemes/CPEGeneralTab.h"

#include "config/schemes/CCustomParser.h"
#include "config/schemes/SchemeEditorControls.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

namespace {

// One table entry per flag; the pointer to member lets a single Flag call bind each bool of
// CP_SCHEME.
struct SWITCH
{
    int id;
    const char* label;
    bool CP_SCHEME::*member;
};

// "&&" shows one ampersand.
constexpr SWITCH kSwitches[] = {
    {1134, "Remove HTML tags", &CP_SCHEME::nohtml},
    {1122, "Replace CRLF/Tab to space", &CP_SCHEME::nocrlf},
    {1087, "Decode entities (%XX)", &CP_SCHEME::decode},
    {1123, "Compile Text from HTML", &CP_SCHEME::compiletext},
    {1472, "Named only (&&name;)", &CP_SCHEME::namedonly},
    {1474, "Decode HTML (&&#xx; &&named;)", &CP_SCHEME::decodehtml},
};

void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

} // namespace

CPEGeneralTab::CPEGeneralTab(wxWindow* parent, CCustomParser& editor)
    : wxPanel(parent), m_editor(editor), m_bind([&editor] { return editor.CurrentScheme(); })
{
    // Two columns, label and control, and only the control column grows.
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->AddGrowableCol(1);
    m_alias = new wxTextCtrl(this, 1179);
    // wxEVT_TEXT fires on every keystroke. ChangeValue emits no event, so ShowScheme and the
    // revert in OnAliasTyped do not call back into it.
    m_alias->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnAliasTyped(); });
    AddRow(this, grid, "Alias (internal)", m_alias);
    AddRow(this, grid, "Name", m_bind.Text(this, 1213, &CP_SCHEME::name));
    wxTextCtrl* description =
        m_bind.Text(this, 1191, &CP_SCHEME::description, wxTE_MULTILINE, KeepAtMost(1024));
    description->SetMinSize(wxSize(-1, 48));
    AddRow(this, grid, "Description", description);
    m_resultType = new wxChoice(this, 1167);
    m_resultType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnResultChosen(); });
    AddRow(this, grid, "Results window", m_resultType);

    auto* switches = new wxGridSizer(2, 2, 12);
    // "Global" comes first, then the six table switches, giving seven cells in two columns.
    switches->Add(m_bind.Flag(this, 1115, "Global", &CP_SCHEME::global));
    for (const SWITCH& entry : kSwitches)
        switches->Add(m_bind.Flag(this, entry.id, entry.label, entry.member));

    auto* external = new wxBoxSizer(wxHORIZONTAL);
    external->Add(m_bind.Flag(this, 1462, "Internal parser", &CP_SCHEME::usesExternalParser), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The external parser's name passes the same AcceptFileName check as the alias.
    external->Add(m_bind.Text(this, 1214, &CP_SCHEME::externalParser, 0,
                              [this](std::wstring& text) { return AcceptFileName(this, text); }),
                  1);
    external->Add(m_bind.Flag(this, 1463, "Do not use other parsers, custom only",
                              &CP_SCHEME::externalOnly),
                  0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* newScheme = new wxButton(this, 1036, "New scheme");
    newScheme->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewScheme(); });
    buttons->Add(newScheme);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, 1054, "Save to file"))->GetWindow()->Disable();
    buttons->Add(new wxButton(this, wxID_ANY, "Import from file"), 0, wxLEFT, 4)
        ->GetWindow()
        ->Disable();

    m_globalXml = MakeXmlView(this, 1236);
    m_customXml = MakeXmlView(this, 1238);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(switches, 0, wxEXPAND | wxALL, 6);
    sizer->Add(external, 0, wxEXPAND | wxALL, 6);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
    sizer->Add(new wxStaticText(this, wxID_ANY, "XML"), 0, wxLEFT, 6);
    sizer->Add(m_globalXml, 1, wxEXPAND | wxALL, 6);
    sizer->Add(m_customXml, 1, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
    // FillResultTypes already ends by calling ShowScheme.
    FillResultTypes();
    ShowScheme();
}

void CPEGeneralTab::ShowScheme()
{
    m_bind.Show();
    const CP_SCHEME* scheme = m_editor.CurrentScheme();
    m_alias->ChangeValue(scheme ? scheme->alias : std::wstring());
    // Position 0 is "-- No results --", so type i sits at position i + 1. For example, with types
    // A and B and a result of "B", the loop stops at i = 1 and chooses 2. A result naming no type
    // stays at 0.
    int chosen = 0;
    if (scheme && !scheme->result.empty()) {
        const auto& types = m_editor.Model().types;
        for (std::size_t i = 0; i < types.size() && chosen == 0; ++i) {
            if (types[i].alias == scheme->result)
                chosen = static_cast<int>(i) + 1;
        }
    }
    m_resultType->SetSelection(chosen);
}

void CPEGeneralTab::FillResultTypes()
{
    // Clear drops the selection, so ShowScheme picks it again after the list is rebuilt.
    m_resultType->Clear();
    m_resultType->Append("-- No results --");
    for (const RS_VALUE& type : m_editor.Model().types)
        m_resultType->Append(type.alias);
    ShowScheme();
}

void CPEGeneralTab::ShowXml(const std::wstring& globalText, const std::wstring& customText)
{
    SetXmlViewText(m_globalXml, globalText);
    SetXmlViewText(m_customXml, customText);
}

std::wstring CPEGeneralTab::GlobalXml() const
{
    return m_globalXml->GetText().ToStdWstring();
}

std::wstring CPEGeneralTab::CustomXml() const
{
    return m_customXml->GetText().ToStdWstring();
}

void CPEGeneralTab::OnNewScheme()
{
    m_editor.NewScheme(m_alias->GetValue().ToStdWstring());
}

void CPEGeneralTab::OnAliasTyped()
{
    const std::wstring typed = m_alias->GetValue().ToStdWstring();
    CP_SCHEME* scheme = m_editor.CurrentScheme();
    // A rejected text is replaced by the stored alias, or by nothing when there is no scheme.
    if (!AcceptFileName(this, typed)) {
        m_alias->ChangeValue(scheme ? scheme->alias : std::wstring());
        return;
    }
    // An emptied field is not stored, so the scheme keeps its last non-empty alias.
    if (scheme && !typed.empty())
        scheme->alias = typed; // the "Current scheme" entry keeps its old text
}

void CPEGeneralTab::OnResultChosen()
{
    CP_SCHEME* scheme = m_editor.CurrentScheme();
    const int chosen = m_resultType->GetSelection();
    const auto& types = m_editor.Model().types;
    // A selection of 0 or -1 stores an empty result. A selection of 2 stores types[1].alias.
    if (scheme)
        scheme->result = chosen > 0 && static_cast<std::size_t>(chosen) <= types.size()
                             ? types[chosen - 1].alias
                             : std::wstring();
}
