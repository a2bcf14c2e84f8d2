#pragma once
// Escaping of text put into HTML or XML markup (element text and quoted
// attribute values), on UTF-8 bytes.
#include <string>
#include <string_view>

enum MarkupEscapeFlags : unsigned
{
    kEscapeBasic = 0,          // & < > "
    kEscapeApostrophe = 1,     // also ' as &#39;
    kEscapeControls = 2,       // also bytes below 0x20 as character references
};

std::string EscapeMarkup(std::string_view utf8, unsigned flags = kEscapeBasic);
