#pragma once
// Texts between the program (UTF-32 wide strings) and Duktape, whose strings
// are CESU-8: UTF-16 units, each surrogate encoded on its own. Pure
// functions; any thread.
#include <duktape.h>

#include <string>
#include <string_view>

std::string ToCesu8(std::wstring_view text);
// Also reads 4-byte UTF-8 sequences; invalid bytes become U+FFFD.
std::wstring FromCesu8(std::string_view bytes);

// Pushes the text as a Duktape string.
void PushText(duk_context* ctx, std::wstring_view text);
// The value at index coerced by ToString, as a wide text.
std::wstring ToText(duk_context* ctx, duk_idx_t index);
