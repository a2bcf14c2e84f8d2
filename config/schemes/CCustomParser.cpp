/*
 * Builds the scheme editor dialog (a scheme choice on top, a notebook of four pages, a row of
 * buttons) and holds the state the pages share: the model and the index of the current scheme,
 * which the pages read back through Model() and CurrentScheme() at each use. The model is only
 * ever replaced whole, by LoadSchemesFile at construction or LoadDocument from the test button,
 * and each replacement goes through ShowModel, which refills the choice and every page and makes
 * the first scheme current. Applying hands the model to ApplySchemesModel and shows the texts it
 * returns. OK backs up, then applies, and closes only when both succeed.
 */
#include "config/schemes/CCustomParser.h"

#include "app/AppMessageBox.h"
#include "config/schemes/CPEGeneralTab.h"
#include "config/schemes/CPERegExpTab.h"
#include "config/schemes/CPEResultsTab.h"
#include "config/schemes/CPETabReplacement.h"
#include "config/schemes/SchemeEditorControls.h"
#include "config/schemes/SchemesApply.h"
#include "config/schemes/SchemesXml.h"
#include "foundation/FormatStringText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CCustomParser::CCustomParser(wxWindow* parent, CZelkMainCore* core)
    : wxDialog(parent, wxID_ANY, "Custom Parser Editor", wxDefaultPosition, wxSize(900, 680),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_core(core)
{
    // Enter and Esc do nothing: no default button, no escape button.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Current scheme"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_schemes = new wxChoice(this, 1168);
    m_schemes->SetMinSize(wxSize(240, -1));
    // GetSelection gives -1 when nothing is chosen; SelectScheme turns that, or any index outside
    // the model, into -1.
    m_schemes->Bind(wxEVT_CHOICE,
                    [this](wxCommandEvent&) { SelectScheme(m_schemes->GetSelection()); });
    top->Add(m_schemes, 0, wxALIGN_CENTER_VERTICAL);

    m_tabs = new wxNotebook(this, 1383);
    // Each page's constructor already calls back into Model() and CurrentScheme(); at that point
    // the model is still default-constructed and m_current is -1, so the pages come up empty.
    m_general = new CPEGeneralTab(m_tabs, *this);
    m_replacements = new CPETabReplacement(m_tabs, *this);
    m_regexps = new CPERegExpTab(m_tabs, *this);
    m_results = new CPEResultsTab(m_tabs, *this);
    m_tabs->AddPage(m_general, "General", true);
    m_tabs->AddPage(m_replacements, "Replacement");
    m_tabs->AddPage(m_regexps, "RegExp's");
    m_tabs->AddPage(m_results, "Results");

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, 8);
    sizer->Add(m_tabs, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    BuildButtons(sizer);
    SetSizer(sizer);
    // The close event is not skipped, so default close handling does not run and the close box
    // ends the dialog exactly as Cancel does.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(wxID_CANCEL); });
    // This has to stay last: ShowModel calls into all four pages, which must exist by then.
    LoadSchemesFile();
}

void CCustomParser::BuildButtons(wxSizer* sizer)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The button is returned so the caller can disable it.
    const auto add = [&](int id, const char* label, auto handler) {
        auto* button = new wxButton(this, id, label);
        button->Bind(wxEVT_BUTTON, handler);
        buttons->Add(button, 0, wxRIGHT, 6);
        return button;
    };
    add(1050, "Save/Update XML", [this](wxCommandEvent&) { OnApplySchemes(); });
    add(1049, "Get XML Settings from text (test)", [this](wxCommandEvent&) {
        // Reads the two XML views as they are now; when a text does not parse, LoadDocument leaves
        // the model as it was.
        LoadDocument(m_general->GlobalXml(), m_general->CustomXml());
    });
    add(1047, "Test scheme", [](wxCommandEvent&) {})->Disable();
    buttons->AddStretchSpacer();
    add(ID_SAVE_AND_CLOSE, "OK", [this](wxCommandEvent&) { OnSaveSchemes(); });
    add(ID_CLOSE_UNSAVED, "Cancel", [this](wxCommandEvent&) { Finish(wxID_CANCEL); });
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
}

void CCustomParser::Finish(int code)
{
    // Finish serves both ShowModal and a plain Show.
    if (IsModal())
        EndModal(code);
    else {
        SetReturnCode(code);
        Hide();
    }
}

CP_SCHEME* CCustomParser::CurrentScheme()
{
    // The bounds are checked at every call because a load can replace the model with fewer
    // schemes.
    return m_current >= 0 && static_cast<std::size_t>(m_current) < m_model.schemes.size()
               ? &m_model.schemes[static_cast<std::size_t>(m_current)]
               : nullptr;
}

void CCustomParser::SelectScheme(int index)
{
    // For example, index 3 with two schemes gives -1, and SetSelection(-1) clears the choice.
    m_current = index >= 0 && static_cast<std::size_t>(index) < m_model.schemes.size() ? index : -1;
    m_schemes->SetSelection(m_current);
    // The Results page is not refreshed here because result types do not depend on the current
    // scheme.
    m_general->ShowScheme();
    m_replacements->ShowScheme();
    m_regexps->ShowScheme();
}

void CCustomParser::NewScheme(const std::wstring& typed)
{
    const std::wstring alias = m_model.NewSchemeAlias(typed);
    const std::size_t index = m_model.AddScheme(alias);
    // The choice gets the model's alias, which may differ from what was typed.
    m_schemes->Append(alias);
    SelectScheme(static_cast<int>(index));
}

void CCustomParser::ResultTypesChanged()
{
    m_general->FillResultTypes();
}

void CCustomParser::ShowModel()
{
    // The choice is refilled before SelectScheme, because SelectScheme selects its entry by index.
    m_schemes->Clear();
    for (const CP_SCHEME& scheme : m_model.schemes)
        m_schemes->Append(scheme.alias);
    m_results->ShowTypes();
    ResultTypesChanged();
    // With no schemes, -1 leaves every page showing empty values.
    SelectScheme(m_model.schemes.empty() ? -1 : 0);
}

void CCustomParser::LoadSchemesFile()
{
    EDITOR_SCHEMES opened = OpenEditorSchemes(m_core);
    m_model = std::move(opened.model);
    m_general->ShowXml(opened.globalText, opened.customText);
    ShowModel();
}

bool CCustomParser::LoadDocument(const std::wstring& globalText, const std::wstring& customText)
{
    std::wstring failure;
    std::optional<SchemesModel> model = ReadSchemesDocuments(globalText, customText, failure);
    if (!model) {
        ShowSchemesError(this, failure);
        return false;
    }
    // The model is replaced only after the read succeeded.
    m_model = std::move(*model);
    ShowModel();
    return true;
}

bool CCustomParser::OnApplySchemes()
{
    const SCHEMES_APPLIED applied = ApplySchemesModel(m_model, m_core);
    // The returned texts are shown before any error is reported, so the views show them even when
    // the engine refused.
    m_general->ShowXml(applied.globalText, applied.customText);
    if (!applied.refusal.empty())
        ShowSchemesError(this, applied.refusal);
    // One message box for each file that was not written.
    for (const std::wstring& path : applied.unwritten)
        AppMessageBoxText(this, FormatStringText(L"The file \"%1\" could not be written.", {path}),
                          MB_ICONHAND);
    return applied.refusal.empty() && applied.unwritten.empty();
}

void CCustomParser::OnSaveSchemes()
{
    // When the backup fails, nothing is applied and the dialog stays open.
    if (!BackUpSchemesFile()) {
        AppMessageBoxText(this,
                          FormatStringText(L"The file \"%1\" could not be written.",
                                           {SchemesCacheFile(L"schemes.bak")}),
                          MB_ICONHAND);
        return;
    }
    if (OnApplySchemes())
        Finish(wxID_OK);
}
