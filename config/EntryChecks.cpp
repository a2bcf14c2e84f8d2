/*
 * Checks text before a page adds it to a list. On refusal each check shows a message with a hand
 * icon over parent and returns false.
 */
#include "config/EntryChecks.h"

#include "app/AppMessageBox.h"
#include "filters/KeywordFormula.h"
#include "platform/Locale.h"

#include <wx/defs.h>

bool CheckListEntry(wxWindow* parent, const std::wstring& text)
{
    if (text.find_first_of(L"\t\r\n") == std::wstring::npos)
        return true;
    AppMessageBox(parent, kSeparatorInEntryText, 0, MB_OK | MB_ICONHAND);
    return false;
}

bool CheckQueueRuleField(wxWindow* parent, const std::wstring& text)
{
    // Characters U+0001 to U+0003 are refused here as well as the list separators.
    if (text.find_first_of(L"\t\r\n\x01\x02\x03") == std::wstring::npos)
        return true;
    AppMessageBox(parent, kSeparatorInRuleFieldText, 0, MB_OK | MB_ICONHAND);
    return false;
}

bool CheckRuleEntry(wxWindow* parent, const std::wstring& text)
{
    // The separator check runs first, so text with a tab gets the separator message, never the
    // formula one.
    if (!CheckListEntry(parent, text))
        return false;
    if (IsUsableKeywordFormula(text))
        return true;
    AppMessageBox(parent, kRuleDoesNotCompileText, 0, MB_OK | MB_ICONHAND, {text});
    return false;
}

bool CheckWholeNumber(wxWindow* parent, const std::wstring& text, bool allowSign)
{
    const std::wstring number = platform::Trim(text);
    // A leading '-' is skipped only when a sign is allowed. "-" on its own still fails, since no
    // digit follows it.
    const std::size_t start = allowSign && !number.empty() && number[0] == L'-' ? 1 : 0;
    // Empty text passes. Otherwise at least one digit must follow start: " -12 " passes when
    // signed, while "+5" and "1.5" fail.
    const bool whole = number.empty() ||
                       (number.size() > start &&
                        number.find_first_not_of(L"0123456789", start) == std::wstring::npos);
    if (whole)
        return true;
    // The message quotes the trimmed text, not what was typed.
    AppMessageBox(parent, kNotAWholeNumberText, 0, MB_OK | MB_ICONHAND, {number});
    return false;
}

bool IsDeleteKey(int keyCode)
{
    return keyCode == WXK_DELETE || keyCode == WXK_NUMPAD_DELETE;
}
