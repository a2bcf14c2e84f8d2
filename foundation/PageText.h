#pragma once
// What a downloaded page says about itself: its text in the right character
// set, its base address and its language. Free functions without state,
// called from any thread (parsing workers, the GUI).
#include <cstdint>
#include <string>
#include <string_view>

// The page's bytes as text. codePage receives the code page of the character
// set the page names (a <meta> content-type, http-equiv or HTML5 charset, in
// that order, else the Content-Type line of responseHeaders), or 0 when it
// names none the program knows; the bytes are then read as ANSI
// (Windows-1252), as they are when the named code page cannot convert them.
// With neutralise, the text is made safe to show in a window: styles, scripts
// and applets become comments, links and refreshes are renamed,
// "javascript:" URLs and event-handler attributes are disarmed.
std::wstring DecodePageText(std::string_view page, std::uint32_t& codePage,
                            std::wstring_view responseHeaders = {}, bool neutralise = false);

// The href of the page's <base> element, or an empty text.
std::wstring GetBaseHref(std::wstring_view page);

// The page's language in lower case ("en-us"), from the html element's lang,
// a content-language meta element or header line, or an ms.locale meta
// element; a value longer than five characters does not count. "--" when
// there is none.
std::wstring DetectPageLanguage(std::wstring_view page);
