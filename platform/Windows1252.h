#pragma once
// Windows-1252 done here rather than through iconv: glibc's CP1252 rejects
// the bytes 81 8D 8F 90 9D, which Windows passes through as U+0081 ... U+009D.
// Every byte therefore has a character; pure functions, any thread.
#include <string>
#include <string_view>

namespace platform {

std::wstring DecodeWindows1252(std::string_view bytes);
// Characters the code page lacks become '?'.
std::string EncodeWindows1252(std::wstring_view text);

} // namespace platform
