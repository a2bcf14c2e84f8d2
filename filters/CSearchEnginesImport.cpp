// The plain-text listing of engines: one field a line, blocks separated by
// empty lines, "#" lines are comments.
#include "filters/CSearchEngines.h"

#include "foundation/CRegExpHelper.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFields.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"
#include "platform/Windows1252.h"

#include <algorithm>

namespace {

// Field lines of one block; a block with more fails the import.
constexpr int kFieldLines = 19;
// Bits of the link flag line that are not flags: the phrase is sent as
// UTF-8.
constexpr std::uint32_t kUtf8PhraseBit = 0x100000;
// Bits that belong to the post-processing word.
constexpr std::uint32_t kPostProcessBits = RE_REPLACE_AMP | RE_DECODE;

// Listings are written as UTF-8 now and in the ANSI code page by older
// tools: bytes that are not UTF-8 are read as Windows-1252.
std::wstring ListingText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::wstring text = FromUtf8(bytes);
    // Decoding is exact only for valid UTF-8.
    return ToUtf8(text) == bytes ? text : platform::DecodeWindows1252(bytes);
}

ZK_SEARCH_ENGINE FreshRecord()
{
    ZK_SEARCH_ENGINE engine;
    engine.csGroup = L"[??]";
    engine.uiStringFormat = 1;
    engine.uiLinkRegExpFlag = 1;
    engine.uiLinkHTTP = 1;
    return engine;
}

// Only trailing white space is removed, so blanks at the start of a field line inside the listing
// stay part of that field.
std::wstring TrimEnd(std::wstring_view text)
{
    while (!text.empty() && platform::IsSpace(text.back()))
        text.remove_suffix(1);
    return std::wstring(text);
}

// Digits are read after trimming and reading stops at the first non-digit, so " 12abc" gives 12,
// while "-5" or an empty line gives 0.
std::uint32_t Decimal(const std::wstring& text)
{
    std::uint32_t value = 0;
    for (const wchar_t c : platform::Trim(text)) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + static_cast<std::uint32_t>(c - L'0');
    }
    return value;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again: "%" to "%%" turns "a%b" into "a%%b" once.
void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::wstring::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The line comes back unchanged whenever CRegExpHelper::Replace returns false.
std::wstring Replaced(std::wstring_view literal, std::wstring_view format, const std::wstring& text)
{
    std::wstring result;
    return CRegExpHelper::Replace(literal, format, text, result) ? result : text;
}

// Group 1 of the literal's first match, or nothing.
std::optional<std::wstring> Captured(std::wstring_view literal, const std::wstring& text)
{
    std::vector<std::wstring> groups;
    if (CRegExpHelper::Search(literal, text, &groups) && groups.size() > 1)
        return groups[1];
    return std::nullopt;
}

// Backslashes are undone first, then quotes, then every percent sign is doubled: the field line
// \\d+\"x% becomes \d+"x%%.
std::wstring UnescapeExpression(std::wstring text)
{
    ReplaceAll(text, L"\\\\", L"\\");
    ReplaceAll(text, L"\\\"", L"\"");
    ReplaceAll(text, L"%", L"%%");
    return text;
}

// Engines are built from field lines fed one at a time. m_line counts the field lines of the open
// block and m_blocks counts the closed ones. AddLine takes each field line, FinishBlock is called
// at each empty line and once at the end, and TakeEngines then moves the list out.
class EngineImport
{
public:
    explicit EngineImport(std::vector<std::wstring> groups) : m_groups(std::move(groups)) {}

    // False when the block has too many lines.
    bool AddLine(const std::wstring& line)
    {
        // The first line of each block starts from a fresh record, so no field of the previous
        // engine carries over.
        if (m_line == 0)
            m_engine = FreshRecord();
        if (m_line >= kFieldLines)
            return false;
        ReadField(m_line++, line);
        return true;
    }

    void FinishBlock()
    {
        // Runs of empty lines, or an empty line before any field, add no engine.
        if (m_line == 0)
            return;
        const bool known = std::any_of(m_groups.begin() + 1, m_groups.end(), [&](const auto& g) {
            return platform::EqualsNoCase(g, m_engine.csGroup);
        });
        if (!known)
            m_engine.csGroup = L"[??] Unknown";
        // The moved-from record is not read again until AddLine rebuilds it at m_line 0.
        m_engines.push_back(std::move(m_engine));
        m_line = 0;
        ++m_blocks;
    }

    int BlockNumber() const { return m_blocks + 1; }
    CSearchEngines::EngineList TakeEngines() { return std::move(m_engines); }

private:
    void ReadField(int index, const std::wstring& line);
    void ReadName(std::wstring line);
    void ReadComment(const std::wstring& line);
    void ReadHome(const std::wstring& line);
    void ReadFlags(int index, const std::wstring& line);

    std::vector<std::wstring> m_groups;
    CSearchEngines::EngineList m_engines;
    ZK_SEARCH_ENGINE m_engine;
    int m_line = 0;
    int m_blocks = 0;
};

// The name line is parsed as follows, for example "Foo [NP] (de)". The bracket letters "np" set
// ABSENT_NEXT and ABSENT_PAGES, and the bracket is removed. The code "de" picks the first group
// whose first four characters equal "[de]" in any case. The code then moves to the front, and
// "[de] Foo" is what remains after trimming.
void EngineImport::ReadName(std::wstring line)
{
    if (const auto letters = Captured(L"/\\[(\\S+)\\]/i", line)) {
        const std::wstring lower = platform::ToLower(*letters);
        if (lower.find(L'n') != std::wstring::npos)
            m_engine.uiAbsentProperties |= ZK_SEARCH_ENGINE::ABSENT_NEXT;
        if (lower.find(L'p') != std::wstring::npos)
            m_engine.uiAbsentProperties |= ZK_SEARCH_ENGINE::ABSENT_PAGES;
        line = Replaced(L"/\\[\\S+\\]/i", L"", line);
    }
    if (const auto code = Captured(L"/\\((\\S{2})\\)/i", line)) {
        const std::wstring key = L"[" + *code + L"]";
        for (const std::wstring& group : m_groups) {
            if (platform::EqualsNoCase(std::wstring_view(group).substr(0, 4), key)) {
                m_engine.csGroup = group;
                break;
            }
        }
        // Codes made only of the characters - | ! ? are removed instead of being moved to the
        // front; the group lookup above has already used them.
        line = Replaced(L"/\\([\\-|!|\\?]{2}\\)/i", L"", line);
        line = platform::Trim(Replaced(L"/(.*)\\((\\S{2})\\)(.*)/i", L"[$2] $1 $3", line));
    }
    // "(dead)" is checked after the code, so it overrides any group the code chose.
    if (CRegExpHelper::Search(L"/\\(dead\\)/i", line, nullptr)) {
        m_engine.csGroup = L"[xx] Dead engines";
        line = platform::Trim(Replaced(L"/\\(dead\\)/i", L"", line));
    }
    m_engine.csName = platform::Trim(line);
}

void EngineImport::ReadComment(const std::wstring& line)
{
    m_engine.csComment = line;
    // The fragment also closes the pattern with its "/i" flag. A match is two digits, two digits
    // and four digits joined by dashes; the dashes become slashes.
    constexpr std::wstring_view kDate = L"([[:digit:]]{2}-[[:digit:]]{2}-[[:digit:]]{4})/i";
    if (auto date = Captured(L"/Updated: " + std::wstring(kDate), line)) {
        ReplaceAll(*date, L"-", L"/");
        m_engine.csCheckDate = m_engine.csUpdateDate = *date;
    }
    // "Check:" is read after "Updated:", so it overrides the check date that "Updated:" also sets.
    if (auto date = Captured(L"/Check: " + std::wstring(kDate), line)) {
        ReplaceAll(*date, L"-", L"/");
        m_engine.csCheckDate = *date;
    }
}

void EngineImport::ReadHome(const std::wstring& line)
{
    m_engine.csUrl = line;
    if (m_engine.csExcludeMask.empty()) {
        std::wstring host;
        GetUrlHost(line, host);
        ReplaceAll(host, L"www.", L"");
        m_engine.csExcludeMask = host;
    }
    const auto dots =
        std::count(m_engine.csExcludeMask.begin(), m_engine.csExcludeMask.end(), L'.');
    // The level is the dot count plus one, or 0 with no dot: "example.com" gives 2 and
    // "a.b.example.com" gives 4.
    m_engine.uiURLLevel = dots == 0 ? 0 : static_cast<std::uint32_t>(dots + 1);
}

void EngineImport::ReadFlags(int index, const std::wstring& line)
{
    std::uint32_t value = Decimal(line);
    if (index == 8) {
        // Only the link line carries the phrase-format bit, and that bit is cleared before the
        // split below.
        m_engine.uiStringFormat =
            (value & kUtf8PhraseBit) ? ZK_SEARCH_ENGINE::kStringFormatUtf8 : 1;
        value &= ~kUtf8PhraseBit;
    }
    std::uint32_t* flags[] = {&m_engine.uiLinkRegExpFlag, &m_engine.uiPagesRegExpFlag,
                              &m_engine.uiVarA_Flag, &m_engine.uiVarB_Flag};
    std::uint32_t* post[] = {&m_engine.uiLinkRegExpFlagPostProcess,
                             &m_engine.uiPagesRegExpFlagPostProcess,
                             &m_engine.uiVarA_FlagPostProcess, &m_engine.uiVarB_FlagPostProcess};
    const std::size_t which = static_cast<std::size_t>(index - 8) / 3;
    *post[which] = value & kPostProcessBits;
    *flags[which] = value & ~kPostProcessBits;
}

void EngineImport::ReadField(int index, const std::wstring& line)
{
    // On fields 12 to 16 a lone "N" stands for no value and leaves the record's field untouched.
    if (index >= 12 && index <= 16 && line == L"N")
        return;
    switch (index) {
    case 0:
        return ReadName(line);
    case 1:
        return ReadComment(line);
    case 2:
        return ReadHome(line);
    case 3:
        // The greedy pattern takes the text after the last slash up to the next dot, so
        // ".../dir/engine.xml" gives "engine". A line without such a part is kept whole.
        m_engine.csZelkAlias = Captured(L"/.*\\/([^\\.]+)\\..*/i", line).value_or(line);
        return;
    case 4:
        m_engine.uiUniqueID = Decimal(line);
        return;
    case 5:
        // Only option bit 4 is read; without it the link mode keeps the 1 from FreshRecord.
        if (Decimal(line) & 4)
            m_engine.uiLinkHTTP = ZK_SEARCH_ENGINE::kLinkAddHttp;
        return;
    case 6: {
        std::vector<std::wstring> parts;
        std::size_t start = 0;
        // Splitting at '|' and dropping empty parts makes "a||b" give first template "a" and next
        // template "b". Parts after the second are ignored.
        for (std::size_t bar; (bar = line.find(L'|', start)) != std::wstring::npos; start = bar + 1)
            parts.push_back(line.substr(start, bar - start));
        parts.push_back(line.substr(start));
        std::erase_if(parts, [](const std::wstring& part) { return part.empty(); });
        if (!parts.empty())
            m_engine.csFirstQueryTemplate = parts[0];
        if (parts.size() > 1)
            m_engine.csNextQueryTemplate = parts[1];
        return;
    }
    case 7:
        m_engine.csLinkRegExp = UnescapeExpression(line);
        return;
    case 8:
    case 11:
    case 14:
    case 17:
        return ReadFlags(index, line);
    case 9: {
        m_engine.csZelkTemplate = CSearchEngines::kDefaultZelkTemplate;
        if (const std::size_t query = line.find(L'?'); query != std::wstring::npos)
            m_engine.csZelkTemplate = L"search://%%U" + line.substr(query);
        return;
    }
    case 10:
        m_engine.csPagesRegExp = UnescapeExpression(line);
        return;
    case 12:
        m_engine.csFormula_X = line;
        return;
    case 13:
        m_engine.csVarA_RegExp = UnescapeExpression(line);
        return;
    case 15:
        m_engine.csFormula_Y = line;
        return;
    case 16:
        m_engine.csVarB_RegExp = UnescapeExpression(line);
        return;
    case 18:
        m_engine.csHTTPHeaders = line;
        return;
    default:
        return;
    }
}

} // namespace

// The listing is read in one pass. The first block with too many field lines stops the import with
// false and publishes nothing. failedBlock and failedLine are optional and are written only on
// that failure.
bool CSearchEngines::ImportFromText(std::string_view text, int* failedBlock, int* failedLine)
{
    std::wstring listing = ListingText(text);
    // Removing CR makes CRLF listings split exactly like LF ones.
    ReplaceAll(listing, L"\r", L"");
    EngineImport import(GetGroups());
    int lineNumber = 0; // from the file's first line, blank ones before the listing too
    bool begun = false; // white space before the listing is not part of its first line
    for (const std::wstring& field : SplitFields(listing, L'\n')) {
        ++lineNumber;
        const std::wstring line = begun ? TrimEnd(field) : platform::Trim(field);
        begun = begun || !line.empty();
        // An empty line closes the block. A "#" line is skipped without closing the block and
        // without taking a field slot.
        if (line.empty()) {
            import.FinishBlock();
        } else if (line.front() != L'#' && !import.AddLine(line)) {
            if (failedBlock)
                *failedBlock = import.BlockNumber();
            if (failedLine)
                *failedLine = lineNumber;
            return false;
        }
    }
    import.FinishBlock();
    // The final FinishBlock above adds the last engine even when the listing has no trailing empty
    // line. The whole list is then published in one call.
    Publish(import.TakeEngines());
    return true;
}
