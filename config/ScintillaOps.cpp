#include "config/ScintillaOps.h"

#include "platform/Locale.h"

#include <wx/stc/stc.h>


namespace {

// One character of UTF-8 at p (n bytes left): its code point and length.
// A broken sequence counts as one byte of its own.
wchar_t DecodeUtf8(const unsigned char* p, std::size_t n, std::size_t& length)
{
    const unsigned char c = p[0];
    std::size_t need = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (need == 0 || need > n) {
        length = 1;
        return 0xFFFD;
    }
    wchar_t code = need == 1 ? c : c & (0x7F >> need);
    for (std::size_t i = 1; i < need; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    length = need;
    return code;
}

// A forward search without regard to case for every letter, not only
// ASCII ones: both sides are compared a character at a time, folded to lower
// case, so positions are those of the document itself. -1 when none.
int FindFolded(wxStyledTextCtrl& editor, int from, const wxString& text, int& end)
{
    std::wstring pattern;
    for (const wxUniChar c : text)
        pattern += platform::ToLower(static_cast<wchar_t>(c.GetValue()));
    const auto* doc = reinterpret_cast<const unsigned char*>(editor.GetCharacterPointer());
    const std::size_t size = static_cast<std::size_t>(editor.GetLength());
    std::size_t length = 0;
    for (std::size_t start = static_cast<std::size_t>(from); start < size; start += length) {
        DecodeUtf8(doc + start, size - start, length);
        std::size_t at = start;
        std::size_t k = 0;
        for (; k < pattern.size() && at < size; ++k) {
            std::size_t step = 0;
            if (platform::ToLower(DecodeUtf8(doc + at, size - at, step)) != pattern[k])
                break;
            at += step;
        }
        if (k == pattern.size()) {
            end = static_cast<int>(at);
            return static_cast<int>(start);
        }
    }
    return -1;
}

} // namespace

void ScintillaSetStyle(wxStyledTextCtrl& editor, int style, const wxColour& fore,
                       const wxColour& back, int size, const wxString& font)
{
    editor.StyleSetForeground(style, fore);
    editor.StyleSetBackground(style, back);
    if (size > 0)
        editor.StyleSetSize(style, size);
    if (!font.empty())
        editor.StyleSetFaceName(style, font);
}

void ScintillaDefineMarker(wxStyledTextCtrl& editor, int marker, int symbol, const wxColour& fore,
                           const wxColour& back)
{
    editor.MarkerDefine(marker, symbol, fore, back);
}

bool ScintillaFindNext(wxStyledTextCtrl& editor, const wxString& text, bool forward,
                       bool matchCase, bool wholeWord, bool regularExpression)
{
    const int selStart = editor.GetSelectionStart();
    const int selEnd = editor.GetSelectionEnd();
    const int caret = editor.GetCurrentPos();
    // Whole characters, so a match of a letter written in several bytes is
    // never cut and never found twice.
    int from = selStart != selEnd ? (forward ? editor.PositionAfter(selStart)
                                             : editor.PositionBefore(selStart))
                                  : caret;
    const int to = forward ? editor.GetLength() : 0;
    if (!forward && selStart == selEnd && caret == 0)
        return false;
    int flags = 0;
    if (matchCase)
        flags |= wxSTC_FIND_MATCHCASE;
    if (wholeWord)
        flags |= wxSTC_FIND_WHOLEWORD;
    if (regularExpression)
        flags |= wxSTC_FIND_REGEXP;
    int end = -1;
    const int found = forward && !matchCase && !regularExpression && !wholeWord
                          ? FindFolded(editor, from, text, end)
                          : editor.FindText(from, to, text, flags, &end);
    if (found < 0)
        return false;
    editor.SetSelection(found, end);
    return true;
}
