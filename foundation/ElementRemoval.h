#pragma once
// Cutting whole elements and comments out of page text in one pass, so a
// page of a million "<script" or "<!--" costs no more than its length.
// Free functions without state, called from any thread; each edits the text
// it is given in place.
#include <string>
#include <string_view>

// Each element `name` (lower case; matched ignoring case) with its content
// becomes one space. An element runs from "<", optional white space and the
// name (a longer name such as "scripts" counts too) through the first ">" to
// the first closing tag after it: "<", "/" and the name, white space allowed
// around the "/", through its next ">". An element left open, or with no
// ">" after its closing name, stays as it is, and so does everything after it.
void RemoveElements(std::wstring& text, std::string_view name);

// Each comment, "<!--" to the first "-->" after it, becomes one space; an
// unclosed comment stays.
void RemoveComments(std::wstring& text);
