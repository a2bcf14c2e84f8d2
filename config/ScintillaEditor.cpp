/*
 * Helpers for wxStyledTextCtrl: placing an editor where a dialog item was, setting styles and
 * markers, and searching. A TextSearch copies the editor's text as wide characters. It compiles
 * either the escaped literal or the given pattern, with the "m" flag and "i" unless case matters,
 * and finds matches by character index. CharacterIndex and EditorPosition convert between those
 * indexes and editor positions. ScintillaFindNext derives a range from the selection and calls
 * ScintillaFindSelect, which selects the match.
 */
#include "config/ScintillaEditor.h"

#include "app/ColourFromColorRef.h"
#include "foundation/CompiledRegExp.h"
#include "platform/Locale.h"

#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include <optional>

namespace {

using WideRegExp = CompiledRegExp<wchar_t>;

std::wstring EscapedPattern(const std::wstring& text)
{
    // Every regex metacharacter gets a backslash, so "a.b" becomes "a\.b" and matches only
    // literally.
    static constexpr std::wstring_view kSpecial = L"\\^$.|?*+()[]{}";
    std::wstring out;
    for (const wchar_t c : text) {
        if (kSpecial.find(c) != std::wstring_view::npos)
            out.push_back(L'\\');
        out.push_back(c);
    }
    return out;
}

bool IsWordCharacter(wchar_t c)
{
    return platform::IsAlnum(c) || c == L'_';
}

struct Match
{
    std::size_t start;
    std::size_t end;
};

// One search of the editor's text as characters.
class TextSearch
{
public:
    TextSearch(const wxStyledTextCtrl& editor, const std::wstring& text, int flags)
        : m_text(editor.GetText().ToStdWstring()), m_wholeWord(flags & kFindWholeWord)
    {
        const std::wstring pattern = (flags & kFindRegExp) ? text : EscapedPattern(text);
        // An empty pattern leaves m_regExp null, so every search finds nothing.
        if (!pattern.empty())
            m_regExp = WideRegExp::Compile(L"/" + pattern + L"/m" +
                                           ((flags & kFindMatchCase) ? L"" : L"i"));
    }

    // The first acceptable match starting at or after from.
    std::optional<Match> First(std::size_t from) const
    {
        const std::wstring_view all(m_text);
        while (m_regExp && from <= all.size()) {
            std::size_t start = 0, end = 0;
            // Searches the tail from from, so the offsets returned are relative and get shifted
            // back.
            if (!m_regExp->FindFirst(all.substr(from), start, end))
                return std::nullopt;
            const Match match{from + start, from + end};
            if (Acceptable(match))
                return match;
            // A rejected match is retried one character past its start. With whole words, "cat" in
            // "concat cat" is rejected at 3, then found at 7.
            from = match.start + 1;
        }
        return std::nullopt;
    }

    // The last acceptable match starting in [from, before).
    std::optional<Match> Last(std::size_t from, std::size_t before) const
    {
        std::optional<Match> last;
        // Walks forward through the matches and keeps the last one that starts before the limit.
        for (auto match = First(from); match && match->start < before;
             match = First(match->start + 1))
            last = match;
        return last;
    }

private:
    bool Acceptable(const Match& match) const
    {
        // Zero-length matches are never accepted, so nothing empty gets selected.
        if (match.end == match.start)
            return false;
        if (!m_wholeWord)
            return true;
        const bool startsWord = match.start == 0 || !IsWordCharacter(m_text[match.start - 1]);
        const bool endsWord = match.end == m_text.size() || !IsWordCharacter(m_text[match.end]);
        return startsWord && endsWord;
    }

    std::wstring m_text;
    bool m_wholeWord;
    std::shared_ptr<const WideRegExp> m_regExp;
};

std::size_t CharacterIndex(wxStyledTextCtrl& editor, int position)
{
    // Editor positions and character indexes differ once the text has multi-byte characters; these
    // two functions convert between them.
    return static_cast<std::size_t>(editor.CountCharacters(0, position));
}

int EditorPosition(wxStyledTextCtrl& editor, std::size_t index)
{
    return editor.PositionRelative(0, static_cast<int>(index));
}

} // namespace

wxStyledTextCtrl* ScintillaReplaceControl(int id, wxWindow* parent)
{
    wxWindow* item = parent ? parent->FindWindow(id) : nullptr;
    // wxWindow::FindWindow may return the window itself when the ids are equal; that case is
    // refused.
    if (!item || item == parent)
        return nullptr;
    wxWindow* owner = item->GetParent();
    const long border = item->GetWindowStyleFlag() & wxBORDER_MASK;
    auto* editor = new wxStyledTextCtrl(owner, id, item->GetPosition(), item->GetSize(), border);
    // The editor takes the child's sizer slot; only after that is the child destroyed.
    if (wxSizer* sizer = item->GetContainingSizer())
        sizer->Replace(item, editor, true);
    item->Destroy();
    editor->SetCodePage(wxSTC_CP_UTF8);
    owner->Layout();
    return editor;
}

void ScintillaSetStyle(wxStyledTextCtrl& editor, int style, COLORREF fore, COLORREF back, int size,
                       const wchar_t* font)
{
    editor.StyleSetForeground(style, ColourFromColorRef(fore));
    editor.StyleSetBackground(style, ColourFromColorRef(back));
    if (size > 0)
        editor.StyleSetSize(style, size);
    if (font) {
        // The Windows font name stands for the fixed-width family here.
        if (std::wstring_view(font) == L"Courier New")
            editor.StyleSetFont(style,
                                wxFontInfo(size > 0 ? size : 9).Family(wxFONTFAMILY_TELETYPE));
        else
            editor.StyleSetFaceName(style, font);
    }
}

void ScintillaDefineMarker(wxStyledTextCtrl& editor, int marker, int symbol, COLORREF fore,
                           COLORREF back)
{
    editor.MarkerDefine(marker, symbol, ColourFromColorRef(fore), ColourFromColorRef(back));
}

int ScintillaFindSelect(wxStyledTextCtrl& editor, int flags, int from, int to,
                        const std::wstring& text)
{
    const TextSearch search(editor, text, flags);
    // Either order of from and to becomes a character range [first, last].
    const std::size_t first = CharacterIndex(editor, std::min(from, to));
    const std::size_t last = CharacterIndex(editor, std::max(from, to));
    std::optional<Match> match;
    if (from <= to) {
        match = search.First(first);
        // A forward match must also end inside the range.
        if (match && match->end > last)
            match.reset();
    } else {
        // Backwards: the last match that starts in [first, last).
        match = search.Last(first, last);
    }
    if (!match)
        return -1;
    const int start = EditorPosition(editor, match->start);
    editor.SetSelection(start, EditorPosition(editor, match->end));
    editor.EnsureCaretVisible();
    return start;
}

bool ScintillaFindNext(wxStyledTextCtrl& editor, const std::wstring& text, bool forward,
                       bool matchCase, bool wholeWord, bool regExp)
{
    const int selectionStart = editor.GetSelectionStart();
    const bool empty = selectionStart == editor.GetSelectionEnd();
    const int anchor = empty ? editor.GetCurrentPos() : selectionStart;
    const int flags = (matchCase ? kFindMatchCase : 0) | (wholeWord ? kFindWholeWord : 0) |
                      (regExp ? kFindRegExp : 0);
    if (forward) {
        // With a selection, the search starts one position after its start so that the same match
        // is not found again. With an empty selection it starts at the caret.
        const int from = empty ? anchor : editor.PositionAfter(anchor);
        return ScintillaFindSelect(editor, flags, from, editor.GetLength(), text) >= 0;
    }
    // Backwards: the last match that starts before the anchor.
    return ScintillaFindSelect(editor, flags, anchor, 0, text) >= 0;
}
