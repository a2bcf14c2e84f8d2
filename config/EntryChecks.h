#pragma once
// Checks the rule and list pages make on an entry before it joins their
// list, each refusing with its message shown over parent. Lists are stored
// as rows of TAB-separated columns, so an entry may hold neither a tab nor
// a line break. UI thread.
#include <string>

class wxWindow;

// Messages of the pages' own refusals.
inline constexpr unsigned kRuleDoesNotCompileText = 3101; // "%1" is the rule
inline constexpr unsigned kNoRuleText = 3102;
inline constexpr unsigned kEmptyMetaListText = 3103;
inline constexpr unsigned kBothMetaRestrictionsText = 3104;
inline constexpr unsigned kSeparatorInEntryText = 3105;
inline constexpr unsigned kNotAWholeNumberText = 3106; // "%1" is the text
inline constexpr unsigned kBlankRuleNameText = 3141;
inline constexpr unsigned kSeparatorInRuleFieldText = 3142;
inline constexpr unsigned kSiteWithoutHostText = 3143; // "%1" is the entry

// False, after the message, when text holds a tab or a line break.
bool CheckListEntry(wxWindow* parent, const std::wstring& text);
// False, after the message, when text holds a tab, a line break or one of
// the queue-link rules' operator characters U+0001-U+0003.
bool CheckQueueRuleField(wxWindow* parent, const std::wstring& text);
// CheckListEntry, then false, after the message naming it, when text is no
// usable keyword formula (no term, operators only, unpaired parentheses).
bool CheckRuleEntry(wxWindow* parent, const std::wstring& text);
// False, after the message naming it, when text (blanks around it aside)
// is not a whole number: digits, after a "-" where signed. Empty is 0.
bool CheckWholeNumber(wxWindow* parent, const std::wstring& text, bool allowSign);
// The Delete key of a list, from the main block or the keypad.
bool IsDeleteKey(int keyCode);
