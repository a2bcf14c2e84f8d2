#pragma once
// Controls of a scheme-editor page bound to a member of the record the page
// edits (a scheme, step, replacement, type or field). The record is looked up
// afresh on every use, so a control never holds a record that a reload or a
// deletion freed. A change writes the member at once; Show() puts every
// control in line with the current record, or with a default record's values
// when there is none (then edits change nothing). Values are set without
// change events, so showing never writes back. UI thread.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

template <class Record> class RecordBindings
{
public:
    using Current = std::function<Record*()>;
    // Told after a member changed, with the record.
    using After = std::function<void(Record&)>;
    // A typed text: answers false (having said why) to refuse it; may change it.
    using Accept = std::function<bool(std::wstring& text)>;

    explicit RecordBindings(Current current) : m_current(std::move(current)) {}

    wxCheckBox* Flag(wxWindow* parent, int id, const wxString& label, bool Record::*member,
                     After after = {})
    {
        auto* box = new wxCheckBox(parent, id, label);
        box->Bind(wxEVT_CHECKBOX, [this, box, member, after](wxCommandEvent&) {
            if (Record* record = m_current()) {
                record->*member = box->GetValue();
                if (after)
                    after(*record);
            }
        });
        m_show.push_back([box, member](const Record& record) { box->SetValue(record.*member); });
        return box;
    }

    wxTextCtrl* Text(wxWindow* parent, int id, std::wstring Record::*member, long style = 0,
                     Accept accept = {}, After after = {})
    {
        auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    style);
        edit->Bind(wxEVT_TEXT, [this, edit, member, accept, after](wxCommandEvent&) {
            Record* record = m_current();
            if (!record)
                return;
            std::wstring text = edit->GetValue().ToStdWstring();
            if (accept && !accept(text)) {
                edit->ChangeValue(record->*member);
                return;
            }
            if (text != edit->GetValue().ToStdWstring()) {
                const long at = edit->GetInsertionPoint();
                edit->ChangeValue(text);
                edit->SetInsertionPoint(std::min<long>(at, edit->GetLastPosition()));
            }
            record->*member = text;
            if (after)
                after(*record);
        });
        m_show.push_back(
            [edit, member](const Record& record) { edit->ChangeValue(record.*member); });
        return edit;
    }

    wxTextCtrl* Number(wxWindow* parent, int id, int Record::*member, int (*stored)(int))
    {
        auto* edit = new wxTextCtrl(parent, id);
        edit->Bind(wxEVT_TEXT, [this, edit, member, stored](wxCommandEvent&) {
            long typed = 0;
            if (Record* record = m_current(); record && (edit->GetValue().ToLong(&typed) ||
                                                         edit->GetValue().empty()))
                record->*member = stored(static_cast<int>(typed));
        });
        m_show.push_back([edit, member](const Record& record) {
            edit->ChangeValue(wxString::Format("%d", record.*member));
        });
        return edit;
    }

    wxChoice* Choice(wxWindow* parent, int id, const wxArrayString& items, int Record::*member)
    {
        auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
        choice->Bind(wxEVT_CHOICE, [this, choice, member](wxCommandEvent&) {
            if (Record* record = m_current())
                record->*member = choice->GetSelection();
        });
        m_show.push_back(
            [choice, member](const Record& record) { choice->SetSelection(record.*member); });
        return choice;
    }

    void Show()
    {
        const Record* record = m_current();
        const Record none{};
        for (const auto& show : m_show)
            show(record ? *record : none);
    }

private:
    Current m_current;
    std::vector<std::function<void(const Record&)>> m_show;
};
