#pragma once
// Finding the character set a page or its server names, in time linear in
// the text however it is built (a page of a million "<meta", a header block
// of megabytes). Pure functions, callable from any thread; the results point
// into the text given.
#include <optional>
#include <string_view>

// The charset name of the first of these the page's bytes hold, each the
// first such element of the page:
// - a meta element naming "content-type" and later "charset=" (the value
//   runs to a quote, "|" or ">"; the last such charset of the element);
// - a meta element naming "http-equiv = charset" and later "content =",
//   the value after optional quotes, up to a quote, "|", ">" or ";" (with
//   nothing after the quotes, the last white space before them);
// - an HTML5 "<meta charset=...>": the first charset attribute of a meta
//   element, the value in optional quotes, up to a quote, ">", ";", "/" or
//   white space.
// Element and attribute names are matched ignoring ASCII case.
std::optional<std::string_view> FindPageCharset(std::string_view page);

// The charset of the first "Content-Type" whose next ";" (lines later, it
// may be) has a "charset=" after it on the same line: the last one there,
// its name made of letters, digits, "-" and "|".
std::optional<std::wstring_view> FindHeaderCharset(std::wstring_view headers);
