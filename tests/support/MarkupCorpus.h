#pragma once
// Pages for comparing the markup scanners with the expressions they stand in
// for: the page fixtures and the tricky-cases fixture with their variants,
// pages generated from markup fragments, header blocks, and hostile pages
// built by repeating a unit.
#include <cstddef>
#include <string>
#include <vector>

// The fixtures of tests/fixtures/htmltext (bytes read as Windows-1252, the
// tricky cases as UTF-8), each also upper-cased, in alternating case and
// without its line breaks; the tricky cases line by line, every prefix of
// each line, and the file cut at every line from either end. Then 6000
// pages of a few tags, more or less well formed, with the names, attributes,
// quotes and spaces the page functions look for (and letters that fold into
// ASCII), between bits of markup, drawn from a fixed seed.
std::vector<std::wstring> MarkupTestPages();

// Response-header blocks made the same way: Content-Type lines with and
// without ";" and charsets, ended by the many kinds of line break.
std::vector<std::wstring> GeneratedHeaderBlocks(std::size_t count);

// The kinds of hostile page: a unit repeated, then a tail. One huge tag with
// many starts ("<meta <meta ... >"), millions of "<" or "@", unclosed
// comments, an element that never closes...
struct HostileKind
{
    std::string name;
    std::wstring unit;
    std::wstring tail;
};
const std::vector<HostileKind>& HostileKinds();

// A page of that kind: the unit repeated until the page with its tail has
// about `size` characters.
struct HostilePage
{
    std::wstring text;
    std::size_t units = 0;
    std::size_t unitSize = 0;
    std::size_t tailSize = 0;
    // The page without its tail and its last `n` units.
    std::wstring Less(std::size_t n) const;
};
HostilePage BuildHostilePage(const HostileKind& kind, std::size_t size);
