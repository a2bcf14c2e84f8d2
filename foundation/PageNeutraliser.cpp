#include "foundation/PageNeutraliser.h"

#include "foundation/MarkupChars.h"
#include "foundation/MarkupDisarm.h"

#include <algorithm>
#include <string_view>
#include <vector>

// One pass over the page, a tag at a time. The page's text is cut after
// every ">": each stretch ends with the ">" that ends every tag in it.
// Each renaming below takes, in a stretch, the tag from the first "<" that
// names its element to the stretch's ">", and what it writes again ends
// with that ">", so the renamings of one stretch never reach another and
// can be made one after the other on a single stretch, in the order they
// once went over the whole page.

namespace {

using Text = std::wstring_view;
constexpr std::size_t npos = Text::npos;

struct Renaming
{
    std::string_view name; // after "<", lower case
    bool spaces;           // white space allowed between "<" and the name
    std::wstring_view with;
    bool keepsRest; // the tag's text after the name follows `with`
};

// Without the ">" that ends each; the style's opening tag is followed by a
// space after its ">".
constexpr Renaming kRenamings[] = {
    {"style", false, L"<comment name=style", false},
    {"/style", false, L"</comment", false},
    {"link", true, L"<was been external link ", true},
    {"script", false, L"<comment name=script", false},
    {"/script", false, L"</comment", false},
    {"java", false, L"<comment name=java", false},
    {"/java", false, L"</comment", false},
};
constexpr std::size_t kRenamingCount = std::size(kRenamings);

// Just past the renaming's name when the "<" at `open` starts it, or npos.
std::size_t NameEnd(Text text, std::size_t open, const Renaming& renaming)
{
    std::size_t at = open + 1;
    if (renaming.spaces)
        at = SkipMarkupSpaces(text, at);
    return MarkupLiteralAt(text, at, renaming.name) ? at + renaming.name.size() : npos;
}

// True when the character after a "<" can begin a renamed tag: most cannot.
bool MayStartRenamed(wchar_t c)
{
    if (c < 0 || c >= 0x80)
        return true;
    const wchar_t lower = c | 0x20;
    return lower == L's' || lower == L'j' || lower == L'l' || c == L'/' || IsMarkupSpace(c);
}

// The first "<" of text from `from` on that starts the renaming, or npos.
std::size_t FindRenamed(Text text, std::size_t from, const Renaming& renaming)
{
    for (std::size_t open = text.find(L'<', from); open != npos; open = text.find(L'<', open + 1)) {
        if (NameEnd(text, open, renaming) != npos)
            return open;
    }
    return npos;
}

class StretchRenamer
{
public:
    // The stretch (its ">" last) with its tags renamed into `renamed`, and
    // whether a space follows it; false when no tag in it is renamed.
    bool Rename(Text stretch, std::wstring& renamed, bool& spaced)
    {
        const Text body = stretch.substr(0, stretch.size() - 1);
        if (!FindFirsts(body))
            return false;
        // The stretch is now body[0, cut) followed by m_tail: renamings
        // write from a "<" to the end, and what they write starts with "<",
        // so no name is read across the cut.
        std::size_t cut = body.size();
        m_tail.clear();
        spaced = false;
        for (std::size_t k = 0; k < kRenamingCount; ++k) {
            const Renaming& renaming = kRenamings[k];
            if (m_first[k] < cut) {
                const std::size_t open = m_first[k];
                m_next.assign(renaming.with);
                if (renaming.keepsRest) {
                    const std::size_t nameEnd = NameEnd(body, open, renaming);
                    m_next.append(body.substr(nameEnd, cut - nameEnd));
                    m_next.append(m_tail);
                }
                m_tail.swap(m_next);
                cut = open;
            } else {
                const std::size_t open = FindRenamed(m_tail, 0, renaming);
                if (open == npos)
                    continue;
                if (renaming.keepsRest)
                    m_tail.replace(open, NameEnd(m_tail, open, renaming) - open, renaming.with);
                else
                    m_tail.replace(open, npos, renaming.with);
            }
            spaced = spaced || k == 0;
        }
        renamed.assign(body.substr(0, cut));
        renamed.append(m_tail);
        renamed.push_back(L'>');
        return true;
    }

private:
    // Where each renaming first starts in body; false when none does.
    bool FindFirsts(Text body)
    {
        std::fill(std::begin(m_first), std::end(m_first), npos);
        bool any = false;
        for (std::size_t open = body.find(L'<'); open != npos;
             open = FindNextChar(body, open + 1, L'<')) {
            if (open + 1 < body.size() && !MayStartRenamed(body[open + 1]))
                continue;
            for (std::size_t k = 0; k < kRenamingCount; ++k) {
                if (m_first[k] == npos && NameEnd(body, open, kRenamings[k]) != npos) {
                    m_first[k] = open;
                    any = true;
                }
            }
        }
        return any;
    }

    std::size_t m_first[kRenamingCount];
    std::wstring m_tail, m_next;
};

// Where "javascript:" starts, ignoring case, added to `at`.
void FindScriptUrls(Text text, std::vector<std::size_t>& at)
{
    constexpr std::string_view kScheme = "javascript:";
    for (std::size_t k = 0; k < text.size(); ++k) {
        if ((text[k] | 0x20) == L'j' && MarkupLiteralAt(text, k, kScheme)) {
            at.push_back(k);
            k += kScheme.size() - 1;
        }
    }
}

// The stretch appended to out with "javascript:" written "djavascript:", the
// meta refresh of its tag (when it ends with ">") "drefresh", and a "d"
// before each event attribute of that tag.
void AppendDisarmed(Text stretch, bool tag, std::vector<std::size_t>& at, std::wstring& out)
{
    at.clear();
    FindScriptUrls(stretch, at);
    const std::size_t urls = at.size();
    if (tag) {
        FindEventHandlers(stretch, at);
        const std::size_t refresh = FindMetaRefresh(stretch);
        if (refresh != npos)
            at.push_back(refresh);
    }
    if (at.empty()) {
        out.append(stretch);
        return;
    }
    if (urls != at.size())
        std::sort(at.begin(), at.end()); // the refresh may come before the tag's attributes
    std::size_t copied = 0;
    for (std::size_t k : at) {
        out.append(stretch.substr(copied, k - copied));
        out.push_back(L'd');
        copied = k;
        // The scheme and the refresh are written anew, in lower case.
        const wchar_t first = stretch[k] | 0x20;
        const std::wstring_view word = first == L'j'   ? L"javascript:"
                                       : first == L'r' ? L"refresh"
                                                       : L"";
        out.append(word);
        copied += word.size();
    }
    out.append(stretch.substr(copied));
}

} // namespace

void NeutralisePage(std::wstring& text)
{
    const Text in = text;
    std::wstring out;
    out.reserve(in.size() + in.size() / 8);
    StretchRenamer renamer;
    std::wstring renamed;
    std::vector<std::size_t> at;
    for (std::size_t from = 0; from < in.size();) {
        const std::size_t close = in.find(L'>', from);
        if (close == npos) {
            AppendDisarmed(in.substr(from), false, at, out);
            break;
        }
        Text stretch = in.substr(from, close + 1 - from);
        bool spaced = false;
        if (renamer.Rename(stretch, renamed, spaced))
            stretch = renamed;
        AppendDisarmed(stretch, true, at, out);
        if (spaced)
            out.push_back(L' ');
        from = close + 1;
    }
    text = std::move(out);
}
