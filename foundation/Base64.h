#pragma once
// Base64 with the standard alphabet and "=" padding. Scrambled settings values
// are stored in this form, so the line layout is part of the saved files.
#include <cstddef>
#include <string>
#include <string_view>

// Encodes bytes; with lineLength above 0 the text is broken into lines of that
// many characters separated by CR LF (no break after the last line).
std::string Base64Encode(std::string_view bytes, std::size_t lineLength = 0);

// Decodes text; characters outside the alphabet (line breaks, "=", anything
// else) are skipped, and bits left over at the end are dropped.
std::string Base64Decode(std::string_view text);
