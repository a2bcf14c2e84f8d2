/*
 * Checks and filters extra request headers written as brace-delimited entries. ForEachEntry cuts
 * out the text between each '{' and the next '}' and hands it to a visitor. EntryFault judges one
 * entry by its name (the text before its first colon) and by the characters it holds.
 * HeaderTextFault stops at the first unsound entry and returns its reason, while SoundHeaderLines
 * walks every entry and joins only the sound ones.
 */
#include "engine/ExtraHeaders.h"

#include "foundation/FormatStringText.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// The HTTP token characters (tchar): ASCII letters and digits plus these fifteen marks. A space or
// a colon makes a name invalid.
bool IsTokenChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
           std::wstring_view(L"!#$%&'*+-.^_`|~").find(c) != std::wstring_view::npos;
}

// Why one "Name: value" entry may not be sent; empty when it may.
std::wstring EntryFault(const std::wstring& entry)
{
    // With no colon, find returns npos and the whole entry is the name. For example, "X-A: 1"
    // gives "X-A", while "X A: 1" gives "X A", which fails on the space.
    const std::wstring name = entry.substr(0, entry.find(L':'));
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
        return FormatStringText(L"The header name \"%1\" is not a valid HTTP token.", {name});
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the string
    // would end before it.
    if (entry.find_first_of(std::wstring(L"\r\n\0", 3)) != std::wstring::npos)
        return FormatStringText(L"The header \"%1\" holds a line break or NUL character.", {name});
    return {};
}

// Calls visit with each entry between braces, in order, until it answers false.
void ForEachEntry(const std::wstring& headers, const std::function<bool(const std::wstring&)>& visit)
{
    std::size_t at = 0;
    // Text outside braces is skipped. An unclosed '{' takes the rest of the text as its entry and
    // ends the walk: "{A: 1}{B" visits "A: 1" and then "B".
    while ((at = headers.find(L'{', at)) != std::wstring::npos) {
        const std::size_t end = headers.find(L'}', at + 1);
        const std::wstring entry =
            headers.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1);
        at = end == std::wstring::npos ? headers.size() : end + 1;
        if (!visit(entry))
            return;
    }
}

} // namespace

std::wstring HeaderTextFault(const std::wstring& headers)
{
    std::wstring fault;
    ForEachEntry(headers, [&](const std::wstring& entry) {
        fault = EntryFault(entry);
        return fault.empty();
    });
    return fault;
}

std::wstring SoundHeaderLines(const std::wstring& headers)
{
    std::wstring lines;
    ForEachEntry(headers, [&](const std::wstring& entry) {
        // An entry is kept exactly as written, so "{A: 1}{B C: 2}" yields only "A: 1\r\n".
        if (EntryFault(entry).empty())
            lines += entry + L"\r\n";
        return true;
    });
    return lines;
}
