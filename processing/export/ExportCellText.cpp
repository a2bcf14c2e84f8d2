/*
 * Rewrites cell text in place for the export writers: breaks and tabs to spaces, doubled quotes, a
 * leading apostrophe against formula reading, and a cut at the workbook cell size.
 */
#include "processing/export/ExportCellText.h"

#include "platform/Locale.h"

#include <algorithm>

namespace {

constexpr std::size_t kWorkbookCellUnits = 32767;

// Each line break (CR LF counts as one) and, with tabs, each TAB becomes a
// space.
void BreaksToSpaces(std::wstring& text, bool tabs)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // For CR LF the LF is skipped, so the pair yields the one space the CR gets below:
        // "a\r\nb" becomes "a b".
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        const bool blank = c == L'\r' || c == L'\n' || (tabs && c == L'\t');
        out.push_back(blank ? L' ' : c);
    }
    text.swap(out);
}

bool IsPhoneCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L' ' || c == L'+' || c == L'-' || c == L'(' ||
           c == L')' || c == L'.' || c == L'/';
}

} // namespace

void FlattenTextCell(std::wstring& text)
{
    if (text.empty())
        return;
    BreaksToSpaces(text, true);
    text = platform::Trim(text);
}

void JoinCellLines(std::wstring& text)
{
    if (text.find_first_of(L"\r\n") != std::wstring::npos)
        BreaksToSpaces(text, false);
}

void DoubleQuotes(std::wstring& text)
{
    if (text.find(L'"') == std::wstring::npos)
        return;
    std::wstring out;
    out.reserve(text.size() + 8);
    for (wchar_t c : text) {
        out.push_back(c);
        if (c == L'"')
            out.push_back(c);
    }
    text.swap(out);
}

void GuardFormulaStart(std::wstring& text)
{
    if (text.empty())
        return;
    const wchar_t first = text.front();
    bool guard = first == L'=' || first == L'@' || first == L'\t' || first == L'\r';
    // A sign start is guarded only if some character is not a phone character: "-SUM(A1)" gets the
    // apostrophe, "-12.5" does not.
    if (first == L'+' || first == L'-')
        guard = !std::all_of(text.begin(), text.end(), IsPhoneCharacter);
    if (guard)
        text.insert(text.begin(), L'\'');
}

void CutToWorkbookCell(std::wstring& text)
{
    // Each character counts at most two units, so up to 16,383 characters stay within 32,767 and
    // need no counting.
    if (text.size() <= kWorkbookCellUnits / 2)
        return;
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Above 0xFFFF a character takes two UTF-16 units; the cut keeps everything before the
        // character that would pass the limit.
        units += static_cast<std::uint32_t>(text[i]) > 0xFFFF ? 2 : 1;
        if (units > kWorkbookCellUnits) {
            text.resize(i);
            return;
        }
    }
}
