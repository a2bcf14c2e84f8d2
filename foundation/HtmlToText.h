#pragma once
// Page HTML turned into plain text for the parser schemes' actions. Free
// functions without state, called from any thread; each edits the text it is
// given in place.
#include <string>
#include <string_view>

// Removes every CR and turns every LF into a space.
void CrLfToSpaces(std::wstring& text);
// Script elements, their content included, become a space each.
void RemoveScripts(std::wstring& text);
// Comments, then style elements with their content, become a space each.
void RemoveCommentsAndStyles(std::wstring& text);

// Plain text: line breaks of the source become spaces; scripts, styles,
// comments and tags go; block tags (br, p, div, table, li, h1...) become line
// breaks, cells a space; "&nbsp;" a space; runs of one white-space character
// fold to one. Other character references stay.
void HtmlToText(std::wstring& text);

// Like HtmlToText, but the line breaks of the source stay, and the tags whose
// name begins with one of keptTagLetters ("a" keeps <a ...> and </a>) are
// kept; with no letters every tag goes.
void StripTagsExcept(std::wstring& text, std::wstring_view keptTagLetters = {});
