/*
 * Builds the script-filter page, which has a result-type choice, a use switch, a field list,
 * template controls and a source editor. OnSetActive fills the result types from the schemes named
 * in "ScanObjects" and parses the filter records and templates. OnResultTypeChange points
 * m_current at the record of the chosen type, adding an empty record if there is none, and loads
 * that record into the editor and the field list. Editor changes and switch clicks write straight
 * into that record. ValidateSettings trims the scripts, writes back the non-empty ones and reports
 * problems through ShowMessage. Templates are written to the application settings each time they
 * change.
 */
#include "config/wizard/WP_JScriptFilter.h"

#include "app/AppMessageBox.h"
#include "config/ScintillaEditor.h"
#include "engine/CZelkManagerBase.h"
#include "engine/EngineNotify.h"
#include "foundation/FormatStringText.h"
#include "foundation/GlobalSettings.h"
#include "foundation/StringResources.h"
#include "platform/Locale.h"
#include "processing/CZelkParserBase.h"
#include "processing/CZelkResultsBase.h"
#include "processing/scripting/ScriptHost.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace {

// Ids passed to LoadStringOr together with their default texts. The problems default receives the
// joined problem list through its %s.
constexpr unsigned kFieldColumns = 242;
constexpr wchar_t kFieldColumnsDefault[] = L"Field index\tValue";
constexpr unsigned kScriptProblems = 245;
constexpr wchar_t kScriptProblemsDefault[] =
    L"Some scripts will not run as written. They are kept as typed; a filter that fails "
    L"during a run is switched off and the run stops.\r\n\r\n%s";
// The %s receives the storeName of the record that holds the tab.
constexpr wchar_t kVerticalTabText[] =
    L"The script of %s holds a vertical tab character (U+000B), which cannot be stored. "
    L"Please remove it.";

// Colours (COLORREF) of the editor.
constexpr COLORREF kText = 0x800000;
constexpr COLORREF kPaper = 0xFFFFFF;
constexpr COLORREF kGreyText = 0x909090;
constexpr COLORREF kGreyPaper = 0xE0E0E0;
constexpr COLORREF kComment = 0x009090;
constexpr COLORREF kLiteral = 0x990099;
constexpr COLORREF kOperator = 0xFF0000;

constexpr char kKeywords[] =
    "break case catch continue debugger default delete do else false finally for function if "
    "in instanceof new null return switch this throw true try typeof var void while with";
constexpr char kMemberWords[] =
    "zelk3 DataField URL Document UrlDomain UrlDocument AddLinkToQueue AddDomainToIgnoreList "
    "StopProcessCurrentDomain GetEmailDomain GetEmailUser Stop Pause Approve Start";

// Resolves a scheme alias to its parser through theZelkManager and returns that parser's results
// store. The result is null for an unknown alias or a null parser.
CZelkResultsBase* StoreOfScheme(const std::wstring& alias)
{
    CZelkParserBase* parser = nullptr;
    if (!theZelkManager.Lookup(alias, parser) || !parser)
        return nullptr;
    return parser->GetResults();
}

} // namespace

WP_JScriptFilter::WP_JScriptFilter() : CSettingsPropertyPage(0)
{
    SetCaption(L"JavaScript filter");
}

void WP_JScriptFilter::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxStaticText(this, wxID_ANY, "JavaScript filter for results");
    heading->SetFont(heading->GetFont().Bold());
    sizer->Add(heading, 0, wxALL, 4);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(new wxStaticText(this, wxID_ANY, "Result type:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    typeRow->Add(new wxChoice(this, kResultTypes), 1);
    sizer->Add(typeRow, 0, wxEXPAND | wxALL, 4);
    sizer->Add(new wxCheckBox(this, kUseScript, "Use ActiveScript for result"), 0, wxALL, 4);
    sizer->Add(new wxListCtrl(this, kFields, wxDefaultPosition, wxSize(-1, 80),
                              wxLC_REPORT | wxLC_SINGLE_SEL),
               0, wxEXPAND | wxALL, 4);

    auto* templateRow = new wxBoxSizer(wxHORIZONTAL);
    templateRow->Add(new wxStaticText(this, wxID_ANY, "Template:"), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    templateRow->Add(new wxChoice(this, kTemplates), 1);
    templateRow->Add(new wxButton(this, kInsert, "Insert"), 0, wxLEFT, 4);
    auto* save = new wxButton(this, kSaveTemplate, "+", wxDefaultPosition, wxSize(28, -1));
    auto* remove = new wxButton(this, kDeleteTemplate, "-", wxDefaultPosition, wxSize(28, -1));
    templateRow->Add(save, 0, wxLEFT, 4);
    templateRow->Add(remove, 0, wxLEFT, 4);
    save->Hide();
    remove->Hide();
    sizer->Add(templateRow, 0, wxEXPAND | wxALL, 4);
    // A plain text control under kEditor that SetUpEditor passes to ScintillaReplaceControl. If
    // that call returns null, m_editor stays null and every editor step below is skipped.
    sizer->Add(new wxTextCtrl(this, kEditor, "", wxDefaultPosition, wxSize(-1, 180),
                              wxTE_MULTILINE | wxBORDER_SUNKEN),
               1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);

    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnResultTypeChange(); }, kResultTypes);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseScriptClicked(); }, kUseScript);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnInsertTemplate(); }, kInsert);
    // Each time the wizard shows this page, the types and records are reloaded from the stores.
    // Skip lets other handlers see the event.
    Bind(wxEVT_WIZARD_PAGE_CHANGED, [this](wxWizardEvent& event) {
        if (event.GetPage() == this)
            OnSetActive();
        event.Skip();
    });
}

// The columns and the editor must exist before OnSetActive fills them. Setting m_current to -1
// leaves no record current until the types are loaded.
bool WP_JScriptFilter::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    SetupListColumns(this, LoadStringOr(kFieldColumns, kFieldColumnsDefault), kFields, 2);
    m_current = -1;
    SetUpEditor();
    OnSetActive();
    return true;
}

void WP_JScriptFilter::SetUpEditor()
{
    m_editor = ScintillaReplaceControl(kEditor, this);
    if (!m_editor)
        return;
    // Margins 0 to 2 are collapsed to zero width.
    for (int margin : {1, 0, 2}) {
        m_editor->SetMarginWidth(margin, 0);
        m_editor->SetMarginSensitive(margin, true);
    }
    // The default style is set first because StyleClearAll copies it to every style. The later
    // calls then only recolour the listed style groups. SetEditorStyle repeats these same groups,
    // so any change here must be made there too.
    ScintillaSetStyle(*m_editor, wxSTC_STYLE_DEFAULT, kText, kPaper, 9, L"Courier New");
    m_editor->StyleClearAll();
    for (int style : {1, 2, 3})
        ScintillaSetStyle(*m_editor, style, kComment, kPaper);
    for (int style : {6, 7, 4})
        ScintillaSetStyle(*m_editor, style, kLiteral, kPaper);
    for (int style : {9, 10, 11})
        ScintillaSetStyle(*m_editor, style, kOperator, kPaper);
    ScintillaDefineMarker(*m_editor, 31, wxSTC_MARK_MINUS, 0xFF0000, kPaper);
    ScintillaDefineMarker(*m_editor, 30, wxSTC_MARK_PLUS, 0, kPaper);
    for (int marker : {29, 28, 25, 26, 27})
        ScintillaDefineMarker(*m_editor, marker, wxSTC_MARK_EMPTY, 0, kPaper);
    // The C++ lexer highlights keyword set 0 (the JavaScript words) and set 1 (the member words
    // the filter scripts use).
    m_editor->SetLexer(wxSTC_LEX_CPP);
    m_editor->SetKeyWords(0, kKeywords);
    m_editor->SetKeyWords(1, kMemberWords);
    m_editor->SetWrapMode(wxSTC_WRAP_WORD);
    // The modification notice comes at once, while the change notice may
    // come later.
    m_editor->Bind(wxEVT_STC_MODIFIED, [this](wxStyledTextEvent& event) {
        // Only insertions and deletions reach OnScriptChange. The restyling done by SetEditorStyle
        // also raises this event and is ignored.
        if (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
            OnScriptChange();
        event.Skip();
    });
}

// When disabled, every style group turns grey and the editor becomes read-only. The record's text
// is kept.
void WP_JScriptFilter::SetEditorStyle(bool enabled)
{
    if (!m_editor)
        return;
    const COLORREF text = enabled ? kText : kGreyText;
    const COLORREF paper = enabled ? kPaper : kGreyPaper;
    ScintillaSetStyle(*m_editor, wxSTC_STYLE_DEFAULT, text, paper, 9, L"Courier New");
    ScintillaSetStyle(*m_editor, 0, text, paper);
    for (int style : {1, 2, 3})
        ScintillaSetStyle(*m_editor, style, enabled ? kComment : kGreyText, paper);
    for (int style : {6, 7, 4})
        ScintillaSetStyle(*m_editor, style, enabled ? kLiteral : kGreyText, paper);
    for (int style : {9, 10, 11})
        ScintillaSetStyle(*m_editor, style, enabled ? kOperator : kGreyText, paper);
    m_editor->SetReadOnly(!enabled);
}

void WP_JScriptFilter::OnSetActive()
{
    auto* types = Control<wxChoice>(kResultTypes);
    if (!types)
        return;
    types->Clear();
    // Clearing the flag lets the next leave of the page report script problems again.
    m_warningShown = false;
    const std::wstring objects = m_pSettings->GetString(L"ScanObjects");
    std::size_t start = 0;
    // "ScanObjects" holds newline-separated aliases. Using <= also examines the last piece. For
    // "a\nb", the loop first reads start 0, end 1, giving "a". It then reads start 2, end 3 (npos
    // capped to the size), giving "b". It stops at start 4. A store name is appended only once,
    // even when several aliases lead to it.
    while (start <= objects.size()) {
        const std::size_t end = std::min(objects.find(L'\n', start), objects.size());
        if (CZelkResultsBase* store = StoreOfScheme(objects.substr(start, end - start))) {
            if (types->FindString(store->GetName()) == wxNOT_FOUND)
                types->Append(store->GetName());
        }
        start = end + 1;
    }
    // Records of result types not offered now stay as they are, to be
    // written back: a renamed scheme does not lose its script.
    m_filters = ParseJScriptFilters(m_pSettings->GetString(L"JScriptFilter"));
    m_templates = ParseScriptTemplates(theAppSettings.GetString(L"JScriptTemplates"));
    // With no types, nothing is selected. OnResultTypeChange then finds no record and disables the
    // switch.
    if (types->GetCount() > 0)
        types->SetSelection(0);
    OnResultTypeChange();
}

void WP_JScriptFilter::OnResultTypeChange()
{
    auto* types = Control<wxChoice>(kResultTypes);
    auto* fields = Control<wxListCtrl>(kFields);
    if (!types || !fields)
        return;
    fields->DeleteAllItems();
    const std::wstring name = types->GetSelection() == wxNOT_FOUND
                                  ? std::wstring()
                                  : types->GetStringSelection().ToStdWstring();
    CZelkResultsBase* store = nullptr;
    // The lookup is by the store's display name. If no store is found, the field list stays empty,
    // but a record is still found or made for the name.
    if (!name.empty())
        theZelkManager.Lookup(name, store);
    if (store) {
        const auto headers = store->GetFields(0);
        const int linkField = store->GetLinkField();
        // The link field gets no row, but the other rows keep their own indexes, so each row shows
        // the number the script passes to DataField. For example, with four headers and link field
        // 1, the rows are DataField(0), DataField(2) and DataField(3).
        for (int i = 0; i < static_cast<int>(headers.size()); ++i) {
            if (i == linkField)
                continue;
            const long row =
                fields->InsertItem(fields->GetItemCount(), wxString::Format("DataField(%d)", i));
            fields->SetItem(row, 1, headers[static_cast<std::size_t>(i)].displayName);
        }
    }
    m_current = -1;
    if (!name.empty()) {
        // The index is taken before any push_back. A missing name yields the old size, which is
        // exactly the index of the empty, disabled record appended next. So for any non-empty
        // name, m_current always points at a record.
        const auto found =
            std::find_if(m_filters.begin(), m_filters.end(),
                         [&](const auto& record) { return record.storeName == name; });
        m_current = static_cast<int>(found - m_filters.begin());
        if (found == m_filters.end())
            m_filters.push_back({false, name, L""});
    }
    const JScriptFilterRecord* current = Current();
    const bool enabled = current && current->enabled;
    if (m_editor) {
        // m_loading keeps OnScriptChange from treating the load as a user edit, which would reset
        // m_warningShown. Read-only is lifted so SetText can replace the text. Emptying the undo
        // buffer stops undo from bringing back the previous type's script.
        m_loading = true;
        m_editor->SetReadOnly(false);
        m_editor->SetText(current ? current->script : std::wstring());
        m_editor->EmptyUndoBuffer();
        m_loading = false;
    }
    if (auto* use = Control<wxCheckBox>(kUseScript)) {
        use->SetValue(enabled);
        // The switch is disabled when no record is current.
        use->Enable(current != nullptr);
    }
    SetEditorStyle(enabled);
    FillTemplateCombo();
}

JScriptFilterRecord* WP_JScriptFilter::Current()
{
    // Null when no result type is chosen.
    if (m_current < 0 || m_current >= static_cast<int>(m_filters.size()))
        return nullptr;
    return &m_filters[static_cast<std::size_t>(m_current)];
}

void WP_JScriptFilter::OnUseScriptClicked()
{
    // The editor is greyed or restored even when no record exists. A real switch change resets the
    // warning so the next leave reports again.
    const bool checked = Control<wxCheckBox>(kUseScript)->GetValue();
    SetEditorStyle(checked);
    if (JScriptFilterRecord* current = Current()) {
        m_warningShown = false;
        current->enabled = checked;
    }
}

void WP_JScriptFilter::OnScriptChange()
{
    JScriptFilterRecord* current = Current();
    // During a load, or without a record, editor changes are not stored.
    if (m_loading || !current || !m_editor)
        return;
    m_warningShown = false;
    current->script = m_editor->GetText().ToStdWstring();
}

void WP_JScriptFilter::FillTemplateCombo()
{
    auto* combo = Control<wxChoice>(kTemplates);
    if (!combo)
        return;
    combo->Clear();
    if (const JScriptFilterRecord* current = Current()) {
        for (std::size_t i = 0; i < m_templates.size(); ++i) {
            // Only templates of the current store are offered. The client data is index + 1, so a
            // null client data value can never be mistaken for template 0.
            if (m_templates[i].storeName == current->storeName)
                combo->Append(m_templates[i].name, reinterpret_cast<void*>(i + 1));
        }
    }
    const bool any = combo->GetCount() > 0;
    if (any)
        combo->SetSelection(0);
    combo->Enable(any);
    if (auto* insert = FindWindow(kInsert))
        insert->Enable(any);
}

void WP_JScriptFilter::OnInsertTemplate()
{
    auto* combo = Control<wxChoice>(kTemplates);
    JScriptFilterRecord* current = Current();
    // Inserting needs an enabled record, matching the read-only state of the editor.
    if (!combo || combo->GetSelection() == wxNOT_FOUND || !current || !current->enabled ||
        !m_editor)
        return;
    const auto index = reinterpret_cast<std::size_t>(combo->GetClientData(combo->GetSelection()));
    if (index == 0 || index > m_templates.size())
        return;
    // A non-empty script gets the template on a new line: script "a" with template "b" gives
    // "a\r\nb".
    const std::wstring script = current->script.empty()
                                    ? m_templates[index - 1].script
                                    : current->script + L"\r\n" + m_templates[index - 1].script;
    m_editor->SetText(script); // the change notification stores it
}

void WP_JScriptFilter::SaveTemplate(const std::wstring& name)
{
    const JScriptFilterRecord* current = Current();
    const std::wstring trimmed = platform::Trim(name);
    // The name is trimmed. Nothing happens for an empty script or an empty name.
    if (!current || current->script.empty() || trimmed.empty())
        return;
    // A template with the same store and name is overwritten. Otherwise a new entry with an empty
    // script is appended and then filled.
    auto found = std::find_if(m_templates.begin(), m_templates.end(), [&](const auto& entry) {
        return entry.storeName == current->storeName && entry.name == trimmed;
    });
    if (found == m_templates.end())
        found = m_templates.insert(m_templates.end(), {trimmed, current->storeName, L""});
    found->script = current->script;
    SaveTemplates();
}

void WP_JScriptFilter::DeleteTemplate()
{
    auto* combo = Control<wxChoice>(kTemplates);
    if (!combo || combo->GetSelection() == wxNOT_FOUND)
        return;
    const auto index = reinterpret_cast<std::size_t>(combo->GetClientData(combo->GetSelection()));
    if (index == 0 || index > m_templates.size())
        return;
    // Erasing shifts later indexes. SaveTemplates refills the combo, so its client data matches
    // the list again.
    m_templates.erase(m_templates.begin() + static_cast<std::ptrdiff_t>(index - 1));
    SaveTemplates();
}

void WP_JScriptFilter::SaveTemplates()
{
    // The whole template list is rewritten each time, the combo is refilled, and the engine is
    // asked to save the application settings.
    theAppSettings.SetString(L"JScriptTemplates", FormatScriptTemplates(m_templates));
    FillTemplateCombo();
    EngineNotify::SaveAppSettings();
}

bool WP_JScriptFilter::ValidateSettings()
{
    std::vector<JScriptFilterRecord> records;
    std::wstring problems;
    for (const JScriptFilterRecord& record : m_filters) {
        // Scripts are stored trimmed. A record whose trimmed script is empty is not written,
        // whatever its switch. Records of types not offered now are written too, since they are
        // still in m_filters.
        const std::wstring script = platform::Trim(record.script);
        if (script.empty())
            continue;
        // Returning here leaves "JScriptFilter" unchanged for every record, not just this one.
        if (script.find(L'\v') != std::wstring::npos) {
            AppMessageBoxText(this, FormatStringText(kVerticalTabText, {record.storeName}),
                              MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        records.push_back({record.enabled, record.storeName, script});
        // Only enabled scripts are checked. Each problem is prefixed with its store name, and
        // problems are separated by blank lines.
        if (record.enabled) {
            const std::wstring problem = ScriptHost::CheckScript(script);
            if (!problem.empty())
                problems +=
                    (problems.empty() ? L"" : L"\r\n\r\n") + record.storeName + L": " + problem;
        }
    }
    m_pSettings->UpdateString(
        L"JScriptFilter", [&records](std::wstring& text) { FormatJScriptFilters(records, text); });
    // Problems are only reported. The page still returns true, so the user may leave.
    if (!problems.empty())
        ShowMessage(
            FormatStringText(LoadStringOr(kScriptProblems, kScriptProblemsDefault), {problems}));
    return true;
}

void WP_JScriptFilter::ShowMessage(const std::wstring& text)
{
    // The message appears once, until a script edit, a switch click or a reload clears
    // m_warningShown.
    if (m_warningShown)
        return;
    m_warningShown = true;
    AppMessageBoxText(this, text, MB_OK | MB_ICONEXCLAMATION);
}
