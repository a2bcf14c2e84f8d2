/*
 * The page that edits the form text kept under "WebFormContent". OnSetActive reads that text into
 * m_content and parses it into m_fields and m_forms. ShowModel then fills the submit-address
 * choice and the property grid. "Get form(s)" swaps in kWebFormSample, and picking another form
 * parses m_content again for that index. SaveSettings copies the grid values into m_fields, takes
 * the chosen form and the hidden method box, and rebuilds and stores the text. m_content changes
 * only on activation, sample and save, so reparsing it drops grid edits made since.
 */
#include "config/wizard/WP_WebForm.h"

#include "config/PageLayout.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr wchar_t kContentKey[] = L"WebFormContent";

// Each field's grid item is named after its line, so fields of one name
// stay apart.
wxString ItemName(const WEB_FORM_FIELD& field)
{
    return wxString::Format("line%d", field.line);
}

// A field that is masked or has no choices becomes a plain text item. One with choices becomes an
// editable list that still accepts free text. A password never becomes a list, so ShowModel can
// always mask it.
wxPGProperty* MakeItem(const WEB_FORM_FIELD& field)
{
    if (field.choices.empty() || field.masked)
        return new wxStringProperty(field.name, ItemName(field), field.value);
    wxArrayString choices;
    for (const std::wstring& choice : field.choices)
        choices.Add(choice);
    // The empty value array lets each choice take its position as its value; the field's text is
    // passed as the shown value.
    return new wxEditEnumProperty(field.name, ItemName(field), choices, wxArrayInt(), field.value);
}

} // namespace

WP_WebForm::WP_WebForm() : CSettingsPropertyPage(0)
{
    SetCaption(L"WebForm Submit");
}

void WP_WebForm::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(4);
    sizer->Add(MakeHeading(this, "Submit data to web form at initial url"), 0, wxALL, gap);
    auto* grid = new LabelledGrid(this);
    auto* address = new wxBoxSizer(wxHORIZONTAL);
    auto* formUrl = new wxTextCtrl(this, kFormUrlId, wxString(), wxDefaultPosition,
                                   wxDefaultSize, wxTE_READONLY);
    address->Add(formUrl, 1, wxALIGN_CENTER_VERTICAL);
    address->Add(new wxButton(this, kGetFormsId, "Get form(s)"), 0, wxLEFT, gap);
    grid->Add(new wxStaticText(this, wxID_ANY, "Form URL"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(address, 1, wxEXPAND);
    grid->AddField(wxID_ANY, "Submit URL", new wxChoice(this, kFormsId));
    sizer->Add(grid, 0, wxLEFT | wxRIGHT | wxEXPAND, gap);
    // In sorted order: the index is the method (WEB_FORM_METHOD).
    const wxString methods[] = {"GET", "POST"};
    auto* method = new wxComboBox(this, kMethodId, wxString(), wxDefaultPosition, wxDefaultSize,
                                  2, methods, wxCB_READONLY);
    // The method box is never shown. It only carries the method from ShowMethod, or the GET
    // default set in OnInitDialog, to SaveSettings.
    method->Hide();
    sizer->Add(method);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Form fields"), 0, wxLEFT | wxTOP, gap);
    m_grid = new wxPropertyGrid(this, kGridId, wxDefaultPosition, FromDIP(wxSize(440, 220)),
                                wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER);
    sizer->Add(m_grid, 1, wxALL | wxEXPAND, gap);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGetForms(); }, kGetFormsId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFormSelChange(); }, kFormsId);
}

bool WP_WebForm::OnInitDialog()
{
    CSettingsPropertyPage::OnInitDialog();
    Control<wxComboBox>(kMethodId)->SetSelection(WEB_FORM_GET);
    return true;
}

void WP_WebForm::OnSetActive()
{
    LoadEditText(kFormUrlId, L"InitialUrl");
    m_content = m_pSettings->GetString(kContentKey);
    // Passing -1 rather than a form index lets ParseWebFormContent choose the form itself.
    ParseWebFormContent(m_fields, m_forms, m_content, -1);
    ShowModel();
    ShowMethod();
}

void WP_WebForm::OnGetForms()
{
    // The sample replaces the loaded text in m_content only. The stored key is unchanged until
    // SaveSettings runs.
    m_content = kWebFormSample;
    ParseWebFormContent(m_fields, m_forms, m_content, -1);
    ShowModel();
}

void WP_WebForm::OnFormSelChange()
{
    const int selected = Control<wxChoice>(kFormsId)->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // The parse starts again from m_content, so values typed into the grid for the previous form
    // are not carried over.
    ParseWebFormContent(m_fields, m_forms, m_content, selected);
    ShowModel();
    ShowMethod();
}

void WP_WebForm::ShowMethod()
{
    // With no form chosen (selection below zero) the method box keeps what it had. Otherwise a
    // form whose data is 1 selects POST and any other value selects GET.
    if (m_forms.selection >= 0)
        Control<wxComboBox>(kMethodId)->SetSelection(
            m_forms.forms[static_cast<std::size_t>(m_forms.selection)].data == 1 ? WEB_FORM_POST
                                                                                   : WEB_FORM_GET);
}

void WP_WebForm::SaveSettings()
{
    ReadGrid();
    // The selection is taken from the choice control, so a form picked there wins over the one the
    // model last held.
    m_forms.selection = Control<wxChoice>(kFormsId)->GetSelection();
    BuildWebFormContent(m_fields, m_forms, Control<wxComboBox>(kMethodId)->GetSelection(),
                        m_content);
    m_pSettings->SetString(kContentKey, m_content);
}

void WP_WebForm::ShowModel()
{
    auto* forms = Control<wxChoice>(kFormsId);
    forms->Clear();
    for (const WEB_FORM_LIST::Form& form : m_forms.forms)
        forms->Append(form.address);
    // A selection of -1 is wxNOT_FOUND and leaves the choice with nothing selected.
    forms->SetSelection(m_forms.selection);
    m_grid->Clear();
    for (const std::wstring& kind : m_fields.Categories()) {
        // Category names carry a "kind:" prefix so they cannot collide with the "lineN" item names
        // that ReadGrid looks up.
        wxPGProperty* category = m_grid->Append(new wxPropertyCategory(kind, "kind:" + kind));
        for (const WEB_FORM_FIELD& field : m_fields.fields) {
            if (field.kind != kind)
                continue;
            // Both take effect only on an item in the grid.
            wxPGProperty* item = m_grid->AppendIn(category, MakeItem(field));
            if (field.masked)
                item->SetAttribute(wxPG_STRING_PASSWORD, true);
            m_grid->SetPropertyReadOnly(item, field.readOnly);
        }
        m_grid->Expand(category);
    }
}

void WP_WebForm::ReadGrid()
{
    // Items are found by their line-based name. A field with no grid item keeps the value it
    // already had.
    for (WEB_FORM_FIELD& field : m_fields.fields)
        if (wxPGProperty* item = m_grid->GetPropertyByName(ItemName(field)))
            field.value = item->GetValueAsString().ToStdWstring();
}
