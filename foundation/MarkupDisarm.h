#pragma once
// Scanners that disarm what a page's tags would make a window do. A tag here
// runs from a "<" to the next ">". Free functions without state, called from
// any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// In one stretch of text whose only ">" is its last character, the tag from
// its last "<": where each event-handler attribute ("onload", "onerror",
// "onclick": "on", letters, optional white space and "=", after white space,
// "/" or a quote) starts, added to `at`; a "d" before its name makes browsers
// ignore it.
void FindEventHandlers(std::wstring_view stretch, std::vector<std::size_t>& at);

// In a stretch whose only ">" is its last character, the meta tag ("<",
// optional white space, "meta", ignoring case) at its first such "<": where
// its last "refresh" with a character before and after it inside the tag
// starts, so that a "d" before it keeps the page from moving on by itself;
// npos when there is none.
std::size_t FindMetaRefresh(std::wstring_view stretch);
