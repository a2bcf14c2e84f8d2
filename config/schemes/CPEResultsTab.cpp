/*
 * Builds the "Results" page as two nested lists: the result types, and the fields of the selected
 * type. Each has its own bindings, which look up the selected record at each use. The type list
 * uses hand-written handlers, and each handler changes the model and then calls the editor's
 * ResultTypesChanged so the General page's combo follows. The field list uses the generic
 * handlers. The refresh cascades down: ShowTypes relabels the types, ShowType relabels the fields
 * of the selected type, and ShowField refreshes the field controls and the case switch.
 */
#include "config/schemes/CPEResultsTab.h"

#include "app/AppMessageBox.h"
#include "config/schemes/CCustomParser.h"
#include "config/schemes/RecordListHandlers.h"
#include "foundation/FormatStringText.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CPEResultsTab::CPEResultsTab(wxWindow* parent, CCustomParser& editor)
    : wxPanel(parent), m_editor(editor), m_typeBind([this] { return SelectedType(); }),
      m_fieldBind([this] { return SelectedField(); })
{
    // Type edits need their own handlers because they must reach the model's rename and in-use
    // checks and the General page.
    m_types = new CRecordList(this, 1271, "Result types", TypeHandlers());
    m_fields = new CRecordList(this, 1261, "Fields",
                               RecordListHandlers<RS_FIELD>([this] { return FieldRecords(); },
                                                            &RS_FIELD::name,
                                                            [this](int) { ShowField(); }));
    wxTextCtrl* window = m_typeBind.Text(this, 1223, &RS_VALUE::window);
    // The window title is limited to 64 characters.
    window->SetMaxLength(64);

    auto* field = new wxFlexGridSizer(2, 4, 8);
    field->Add(new wxStaticText(this, wxID_ANY, "Initial column size"), 0, wxALIGN_CENTER_VERTICAL);
    // The column width goes through StoredColumnWidth on its way between the field and the
    // control.
    field->Add(m_fieldBind.Number(this, 1190, &RS_FIELD::cW, StoredColumnWidth));
    wxArrayString alignments;
    for (const char* text : {"Left (default)", "Right", "Center"})
        alignments.Add(text);
    field->Add(new wxStaticText(this, wxID_ANY, "Alignment"), 0, wxALIGN_CENTER_VERTICAL);
    field->Add(m_fieldBind.Choice(this, 1151, alignments, &RS_FIELD::cS));

    // The flags of one field that only one field may hold go through the
    // model, which clears them on the others.
    const auto oneField = [this](bool RS_FIELD::*member) {
        // The binding has already stored the new value in changed. This handler passes it to the
        // model with the current type and field positions, and does nothing when either list has
        // no selection.
        return [this, member](RS_FIELD& changed) {
            const int type = m_types->GetSelection();
            const int index = m_fields->GetSelection();
            if (type < 0 || index < 0)
                return;
            // Any member other than unique is treated as isurl, the only other one passed in.
            if (member == &RS_FIELD::unique)
                m_editor.Model().SetUniqueField(type, index, changed.unique);
            else
                m_editor.Model().SetUrlField(type, index, changed.isurl);
            // Re-reading the field shows the flags as the model left them and updates the case
            // switch.
            ShowField();
        };
    };
    auto* flags = new wxBoxSizer(wxVERTICAL);
    flags->Add(m_fieldBind.Flag(this, 1144, "Set as unique (only one field allowed!)",
                                &RS_FIELD::unique, oneField(&RS_FIELD::unique)));
    m_case = m_fieldBind.Flag(this, 1081, "Case sensitive", &RS_FIELD::caseSensitive);
    // Indented under "unique" because ShowField enables it only for a unique field.
    flags->Add(m_case, 0, wxLEFT, 16);
    flags->Add(m_fieldBind.Flag(this, 1142, "Set as URL of document (only one field allowed!)",
                                &RS_FIELD::isurl, oneField(&RS_FIELD::isurl)));

    auto* type = new wxBoxSizer(wxVERTICAL);
    type->Add(new wxStaticText(this, wxID_ANY, "Window title"));
    type->Add(window, 0, wxEXPAND);
    type->Add(m_typeBind.Flag(this, 1115, "Global", &RS_VALUE::global), 0, wxTOP, 4);
    type->Add(m_fields, 1, wxEXPAND | wxTOP, 6);
    type->Add(field, 0, wxTOP, 6);
    type->Add(flags, 0, wxTOP, 6);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_types, 1, wxEXPAND | wxALL, 6);
    sizer->Add(type, 2, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
    ShowTypes();
}

CRecordList::Handlers CPEResultsTab::TypeHandlers()
{
    CRecordList::Handlers handlers;
    handlers.add = [this](const std::wstring& label) {
        m_editor.Model().AddResultType(label);
        m_editor.ResultTypesChanged();
        // Adding is never refused.
        return true;
    };
    handlers.remove = [this](std::size_t index) {
        SchemesModel& model = m_editor.Model();
        const std::vector<std::wstring> users = model.SchemesUsingType(index);
        if (!users.empty()) {
            std::wstring names;
            for (const std::wstring& user : users)
                names += (names.empty() ? L"\"" : L", \"") + user + L"\"";
            AppMessageBoxText(this,
                              FormatStringText(L"The result type \"%1\" cannot be deleted: the "
                                               L"schemes %2 send their results to it.",
                                               {model.types[index].alias, names}),
                              MB_ICONEXCLAMATION);
            // Returning false tells the list to keep the type.
            return false;
        }
        // The type is erased only when no scheme names it, so no scheme's result is left pointing
        // at a missing type.
        model.types.erase(model.types.begin() + static_cast<std::ptrdiff_t>(index));
        m_editor.ResultTypesChanged();
        return true;
    };
    handlers.rename = [this](std::size_t index, const std::wstring& label) {
        m_editor.Model().RenameResultType(index, label);
        m_editor.ResultTypesChanged();
    };
    handlers.swap = [this](std::size_t first, std::size_t second) {
        // Schemes store a type by alias, so reordering leaves their results unchanged; only the
        // General combo's positions need rebuilding.
        std::swap(m_editor.Model().types[first], m_editor.Model().types[second]);
        m_editor.ResultTypesChanged();
    };
    handlers.select = [this](int) { ShowType(); };
    return handlers;
}

RS_VALUE* CPEResultsTab::SelectedType()
{
    // Null when no type is selected, which disables the field list in ShowType.
    return SelectedRecord(&m_editor.Model().types, m_types);
}

std::vector<RS_FIELD>* CPEResultsTab::FieldRecords()
{
    RS_VALUE* type = SelectedType();
    return type ? &type->fields : nullptr;
}

RS_FIELD* CPEResultsTab::SelectedField()
{
    return SelectedRecord(FieldRecords(), m_fields);
}

void CPEResultsTab::ShowTypes()
{
    std::vector<std::wstring> aliases;
    for (const RS_VALUE& type : m_editor.Model().types)
        aliases.push_back(type.alias);
    m_types->SetLabels(aliases);
    ShowType();
}

void CPEResultsTab::ShowType()
{
    m_typeBind.Show();
    m_fields->SetLabels(RecordLabels(FieldRecords(), &RS_FIELD::name));
    m_fields->Enable(SelectedType() != nullptr);
    ShowField();
}

void CPEResultsTab::ShowField()
{
    m_fieldBind.Show();
    const RS_FIELD* field = SelectedField();
    // Case sensitivity can be set only for a selected field that is unique.
    m_case->Enable(field && field->unique);
}
