#pragma once
// Scanners that disarm what a page's tags would make a window do. A tag here
// runs from a "<" to the next ">". Free functions without state, called from
// any thread; each edits the text it is given in place, in one pass.
#include <string>

// Every event-handler attribute of a tag ("onload", "onerror", "onclick":
// "on", letters, optional white space and "=", after white space, "/" or a
// quote) gets a "d" before its name, which browsers then ignore.
void DisarmEventHandlers(std::wstring& text);

// In each meta tag ("<", optional white space, "meta", ignoring case) the last
// "refresh" that has a character before and after it inside the tag becomes
// "drefresh", so the page does not move on by itself.
void DisarmMetaRefresh(std::wstring& text);
