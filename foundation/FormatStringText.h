#pragma once
// Fills the placeholders of a text from the string table or a language pack.
// Such texts are data and may hold any '%', so they never reach printf:
// only these placeholders are replaced, everything else stays as written.
//   "%1" to "%9"   the argument of that number (positional, as in message
//                  boxes); a number without an argument stays as it is
//   "%s", "%ls", "%d", "%0d", "%u"
//                  the next argument not yet taken this way, in order
//   "%%"           one '%'
// Any thread.
#include <initializer_list>
#include <string>
#include <string_view>

std::wstring FormatStringText(std::wstring_view text,
                              std::initializer_list<std::wstring_view> args);
