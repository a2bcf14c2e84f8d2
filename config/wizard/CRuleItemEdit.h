#pragma once
// "Keyword": edits one keyword of a queue-link rule. The text counts without
// the characters "()&| !" at its ends (so '(shop!)' is 'shop'); OK is offered
// for a non-empty text, or for an empty one (which removes the keyword) when
// the rule has other keywords. A text holding a separator is refused with a
// message. Escape or the window's close changes nothing. UI thread; modal.
#include <wx/dialog.h>

#include <string>

class CRuleItemEdit : public wxDialog
{
public:
    enum
    {
        kKeyword = 1009,
    };

    CRuleItemEdit(wxWindow* parent, const std::wstring& keyword, bool acceptEmpty);

    std::wstring m_keyword; // trimmed, after OK

    // OK's action: false, with the message shown where one is due.
    bool Accept();

private:
    std::wstring Typed() const;

    bool m_acceptEmpty;
};
