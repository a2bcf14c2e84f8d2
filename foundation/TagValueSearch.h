#pragma once
// Finding the values a page's tags give about the page (its base address,
// its language), in time linear in the page however it is built. Element
// and attribute names are matched ignoring case. Pure functions, callable
// from any thread; the results point into the text given.
#include <optional>
#include <string_view>

// The href of the first "<base" element with one: the last href of the
// element, after "=" (white space allowed before it) and optional quotes (",
// ' or |), up to a quote, "|", ">" or white space, which must follow.
std::optional<std::wstring_view> FindBaseHref(std::wstring_view page);

// The lang of the first "<html" element with one: its last lang= in a
// quote (", ' or |), at least one character, up to the closing quote.
std::optional<std::wstring_view> FindHtmlLang(std::wstring_view page);

// The content of the first "<meta" element naming `marker`
// ("content-language", "ms.locale"; lower case) with a content= after it:
// the element's last content= in quotes as for FindHtmlLang.
std::optional<std::wstring_view> FindMetaContent(std::wstring_view page, std::string_view marker);

// Everything after the first "content-language:" that a white-space
// character follows (a header line copied into the page).
std::optional<std::wstring_view> FindContentLanguageLine(std::wstring_view page);
