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

// False, after the message, when text holds a tab or a line break.
bool CheckListEntry(wxWindow* parent, const std::wstring& text);
// CheckListEntry, then false, after the message naming it, when text is no
// usable keyword formula (no term, operators only, unpaired parentheses).
bool CheckRuleEntry(wxWindow* parent, const std::wstring& text);
// The Delete key of a list, from the main block or the keypad.
bool IsDeleteKey(int keyCode);
