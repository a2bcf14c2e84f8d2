#pragma once
// The program's message box, used by every window in place of the plain one:
// caption "Zelk 3" (or a string of the table), a text of the string table
// with its "%1".."%9" filled, the icon and buttons picked by the usual
// message-box style bits. Returns the pressed button's code. UI thread; runs
// modally.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class wxWindow;

// Buttons (style & 7).
inline constexpr long MB_OK = 0;
inline constexpr long MB_OKCANCEL = 1;
inline constexpr long MB_ABORTRETRYIGNORE = 2;
inline constexpr long MB_YESNOCANCEL = 3;
inline constexpr long MB_YESNO = 4;
inline constexpr long MB_RETRYCANCEL = 5;
// Icons (style & 0xF0): 16 error, 48 warning, anything else information.
inline constexpr long MB_ICONHAND = 16;
inline constexpr long MB_ICONQUESTION = 32;
inline constexpr long MB_ICONEXCLAMATION = 48;
inline constexpr long MB_ICONASTERISK = 64;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;

// The text of textId, under the caption of captionId (0: "Zelk 3"); parent
// null: the main window. IDCANCEL, and nothing shown, when the table has no
// such text.
int AppMessageBox(wxWindow* parent, std::uint32_t textId, std::uint32_t captionId, long style,
                  std::initializer_list<std::wstring_view> args = {});

// The same for a text that is not in the table (the fixed start-up messages);
// caption empty: "Zelk 3".
int AppMessageBoxText(wxWindow* parent, const std::wstring& text, long style,
                      const std::wstring& caption = {});
