#pragma once
// "Rule": the first keyword of a new queue-link rule, whether links must
// contain it or not, and the action when they do. OK is offered once a
// keyword is typed; one holding a separator is refused with a message. No
// Cancel button: Escape or the window's close ends it with wxID_CANCEL.
// UI thread; runs modally.
#include <wx/dialog.h>

#include <string>

class CRuleItemDialog : public wxDialog
{
public:
    enum
    {
        kAction = 1004,
        kCondition = 1010,
        kKeyword = 1011,
    };

    explicit CRuleItemDialog(wxWindow* parent);

    std::wstring m_keyword; // trimmed
    bool m_negated = false;
    int m_action = 7;

    // OK's action: false, with the message shown, when the keyword is refused.
    bool Accept();
};
