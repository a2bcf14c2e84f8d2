/*
 * Implements one scheme step. Load reads the step's settings and, when an external function is
 * named, fetches that library's table and compiles the pattern for it. Process checks the URL
 * masks, takes its input from Input, collects every match through Match (built-in expression or
 * external library), lets Act turn each match into a result and apply the step's action to the
 * shared ParseRun, then MoveOn passes the same handed text along the chain. Matches are views, so
 * Input copies any source that an action could change while they are in use.
 */
#include "processing/CZelkRegExp.h"

#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/HtmlEntities.h"
#include "foundation/HtmlToText.h"
#include "foundation/TextCodec.h"
#include "foundation/WildcardMatch.h"
#include "platform/Locale.h"
#include "processing/CZelkParserBase.h"
#include "processing/ParseRun.h"
#include "processing/ResultTemplate.h"
#include "processing/SchemeElement.h"
#include "processing/scripting/ResultScript.h"

namespace {

// The texts between vertical bars; empty ones are dropped.
std::vector<std::wstring> SplitAtBars(std::wstring_view text)
{
    std::vector<std::wstring> texts;
    std::size_t from = 0;
    // from runs up to the size inclusive so the last piece is taken: "a||b" gives "a" and "b", and
    // an empty text gives nothing.
    while (from <= text.size()) {
        const std::size_t bar = std::min(text.find(L'|', from), text.size());
        if (bar > from)
            texts.emplace_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    return texts;
}

std::int32_t IsStopFlagSet(const void* context)
{
    const auto* stop = static_cast<const std::atomic<int>*>(context);
    // The external library's stop callback; a null context means never stopped.
    return stop && stop->load(std::memory_order_relaxed) != 0;
}

std::wstring TextOf(const ZelkExternalText& text)
{
    // A null text pointer gives an empty string whatever the length says.
    return text.text ? FromUtf16(std::u16string_view(text.text, text.length)) : std::wstring();
}

const std::vector<ZBP_CUSTOM_DATA>& VariablesOf(const CZelkParserBase* parser)
{
    static const std::vector<ZBP_CUSTOM_DATA> none;
    // Lets a run without a parser expand its templates with no variables.
    return parser ? parser->GetVariables() : none;
}

} // namespace

void CZelkRegExp::Load(const SchemeElement& element)
{
    m_source = element.Number("source");
    m_action = element.Number("action");
    m_writtenRegExp = element.Text("regexp");
    m_pattern.SetLiteral(m_writtenRegExp);
    m_templates = SplitAtBars(element.Text("result"));
    m_noCrLf = element.Flag("nocrlf");
    m_noHtml = element.Flag("nohtml");
    m_skipOnError = element.Flag("skiponerror");
    m_jsOnly = element.Flag("jsonly");
    m_compileText = element.Flag("compiletext");
    m_compileFullPath = element.Flag("compilefullpath");
    m_decodeEntities = element.Flag("bDecodeEntities");
    m_namedOnly = element.Flag("bNamedOnly");
    m_script = platform::Trim(element.Text("jscript"));
    if (m_script.empty())
        m_jsOnly = false;
    m_keptTags = element.Text("NonRemoveTags");
    m_urlMasks = platform::Trim(element.Text("url"));
    m_extDll = element.Text("extDLL");
    m_extFunction = element.Text("extFunction");
    // Runs last so the pattern and library names are set before compiling for the library.
    LoadExternal();
}

CZelkRegExp::~CZelkRegExp()
{
    ReleaseCompiled();
}

void CZelkRegExp::ReleaseCompiled()
{
    if (m_compiled && m_externalTable.freeCompiled)
        m_externalTable.freeCompiled(&m_compiled);
    m_compiled = nullptr;
}

void CZelkRegExp::LoadExternal()
{
    // Released before the table is cleared, since the free function comes from the old table.
    ReleaseCompiled();
    m_externalTable = {};
    m_externalLoaded = false;
    if (m_extFunction.empty())
        return;
    ZelkExternalTable* table = &m_externalTable;
    // The step counts as using the library only when the manager's call returns non-zero.
    m_externalLoaded = theZelkManager.CallExternalParser(m_extFunction, m_extDll, &table) != 0;
    CompileExternal();
}

void CZelkRegExp::CompileExternal()
{
    if (!m_externalLoaded)
        return;
    // Held so no MatchExternal uses the compiled pattern while it is replaced.
    std::scoped_lock lock(m_externalLock);
    ReleaseCompiled();
    if (m_externalTable.compile) {
        const std::u16string pattern = ToUtf16(m_pattern.Literal());
        m_externalTable.compile(pattern.data(), pattern.size(), &m_compiled);
    }
}

void CZelkRegExp::Process(ParseRun& run, const std::wstring& passed) const
{
    if (run.Stopped())
        return;
    // A URL the masks refuse skips this step's matching but the chain still moves on.
    if (IsUrlAccepted(run.job.url)) {
        MatchViews<wchar_t> matches;
        std::vector<std::wstring> texts;
        std::wstring owned;
        bool matchable = false;
        const std::wstring_view input = Input(run, passed, owned, matchable);
        // A failed match ends the chain here only with skiponerror; otherwise there is nothing to
        // act on and the chain moves on.
        if (!Match(run, input, matchable, matches, texts) && m_skipOnError)
            return;
        for (std::size_t i = 0; i < matches.Count(); ++i) {
            // The stop flag is checked before each match, so a stop abandons the remaining
            // results.
            if (!run.Stopped())
                Act(run, passed, matches.Groups(i));
        }
    }
    MoveOn(run, passed);
}

std::wstring_view CZelkRegExp::Input(const ParseRun& run, const std::wstring& passed,
                                     std::wstring& owned, bool& matchable) const
{
    std::wstring_view input;
    bool stable = true; // the matches' views stay valid while the results act
    switch (m_source) {
    case kPassedText:
    case kResultBlock:
        input = passed;
        break;
    case kDocument:
        input = run.Document();
        stable = !run.changedDocument; // a later step may change the document again
        break;
    case kSourceUrl:
        input = run.job.url;
        // The URL and clipboard are treated as changeable, so they are copied below unless a text
        // is made from them anyway.
        stable = false;
        break;
    case kClipboard:
        input = run.clipboard;
        stable = false;
        break;
    default:
        break;
    }
    // Taking tags out and line breaks in keeps text the matcher takes as it
    // is; decoded entities may not.
    matchable = run.IsMatchable(input);
    // Stripping tags and making text work on the copy in owned, so that input no longer depends on
    // its source.
    const bool madeText = m_noHtml || m_compileText;
    if (madeText) {
        owned.assign(input);
        if (m_noHtml)
            StripTagsExcept(owned, m_keptTags);
        if (m_compileText)
            HtmlToText(owned);
        input = owned;
    }
    // Decoded from input before owned is overwritten, so passing a view of owned is valid.
    if (m_decodeEntities && input.find(L'&') != std::wstring_view::npos) {
        owned = DecodeHtmlEntities(input, m_namedOnly);
        matchable = false;
        return owned;
    }
    // A text without entities is read as it stands: no copy.
    if (madeText || stable)
        return input;
    owned.assign(input);
    return owned;
}

bool CZelkRegExp::IsUrlAccepted(const std::wstring& url) const
{
    // Without masks every URL is accepted; otherwise any one matching mask suffices.
    if (m_urlMasks.empty())
        return true;
    for (const std::wstring& mask : SplitAtBars(m_urlMasks)) {
        if (WildcardMatch(url, mask))
            return true;
    }
    return false;
}

bool CZelkRegExp::Match(ParseRun& run, std::wstring_view input, bool matchable,
                        MatchViews<wchar_t>& matches, std::vector<std::wstring>& texts) const
{
    // An empty input counts as a failed step.
    if (input.empty())
        return false;
    if (m_externalLoaded)
        return MatchExternal(run, input, matches, texts) && !run.Stopped();
    const CompiledRegExp<wchar_t>* compiled = m_pattern.Get();
    if (!compiled)
        return false; // a faulty expression finds nothing
    bool gaveUp = false;
    const int count = compiled->MatchAll(input, run.stop, matches, &gaveUp, matchable);
    if (gaveUp) {
        // The expression is too costly for this input: the step fails whole
        // rather than act on what it found before giving up.
        matches.Clear();
        return false;
    }
    // No match or a stop also counts as failure, so skiponerror ends the chain in those cases too.
    return count > 0 && !run.Stopped();
}

bool CZelkRegExp::MatchExternal(ParseRun& run, std::wstring_view input,
                                MatchViews<wchar_t>& matches,
                                std::vector<std::wstring>& texts) const
{
    std::scoped_lock lock(m_externalLock);
    if (!m_externalTable.match || !m_compiled)
        return false; // a pattern the library did not compile finds nothing
    // The library works on UTF-16, so the input is copied into that form for the call.
    const std::u16string text = ToUtf16(input);
    const ZelkExternalStop stop{&IsStopFlagSet, run.stop};
    ZelkExternalMatches found{};
    const bool matched =
        m_externalTable.match(m_compiled, text.data(), text.size(), &stop, &found) != 0;
    std::vector<std::size_t> groupCounts;
    // Group texts are copied out of the library's buffers before freeMatches; a match with a null
    // group array counts as having no groups.
    for (std::size_t i = 0; matched && found.matches && i < found.count; ++i) {
        const ZelkExternalMatch& match = found.matches[i];
        groupCounts.push_back(match.groups ? match.groupCount : 0);
        for (std::size_t g = 0; g < groupCounts.back(); ++g)
            texts.push_back(TextOf(match.groups[g]));
    }
    if (m_externalTable.freeMatches)
        m_externalTable.freeMatches(&found);
    // Views are taken once every text has its place.
    std::size_t next = 0;
    // For two matches with 2 and 1 groups, texts holds three strings, and groups 0 and 1 then
    // group 2 are added, each match ended in turn.
    for (const std::size_t count : groupCounts) {
        for (std::size_t g = 0; g < count; ++g)
            matches.AddGroup(texts[next++]);
        matches.EndMatch();
    }
    return matched;
}

void CZelkRegExp::Act(ParseRun& run, const std::wstring& passed,
                      std::span<const std::wstring_view> groups) const
{
    // Only a result handed to the store needs its fields apart; every other
    // action, and a script, takes them joined.
    const bool wantFields = m_action == kAddResult;
    const bool wantJoined = !wantFields || !m_script.empty();
    std::vector<std::wstring> fields;
    if (wantFields)
        fields.reserve(m_templates.size());
    std::wstring result;
    for (const std::wstring& pattern : m_templates) {
        // The link template adds an empty field and stays out of the joined result.
        if (pattern == kLinkTemplate) {
            if (wantFields)
                fields.emplace_back(); // the page field: the store puts the page there
            continue;
        }
        std::wstring text =
            ExpandResultTemplate(pattern, groups, run.clipboard, VariablesOf(run.parser));
        if (wantJoined) {
            if (!result.empty())
                result += L'|';
            result += text;
        }
        if (wantFields)
            fields.push_back(std::move(text));
    }
    if (!m_script.empty()) {
        std::wstring output;
        // A failing script leaves an empty result, which the action below still uses.
        result = RunResultScript(m_script, result, output) ? std::move(output) : std::wstring();
    }

    switch (m_action) {
    case kSendToNext:
        if (m_next)
            m_next->Process(run, result);
        break;
    case kReplaceDocument:
        run.changedDocument = std::move(result);
        break;
    case kAppendDocument:
        // The first append starts from a copy of the page.
        if (!run.changedDocument)
            run.changedDocument.emplace(run.page);
        *run.changedDocument += L"\r\n";
        *run.changedDocument += result;
        break;
    case kAddResult:
        if (run.parser && run.addResults) {
            // i_res counts every result offered; i_ures counts only those the handler stored with
            // a non-zero key.
            ++run.job.i_res;
            if (run.parser->GetHandler()->AddResult(&run.job, fields, passed, run.baseUrl) != 0)
                ++run.job.i_ures;
        }
        break;
    case kAddLink:
        if (run.parser && !result.empty()) {
            ++run.job.i_lnk;
            if (run.addLinks && run.parser->GetHandler()->AddLink(&run.job, result, run.baseUrl))
                ++run.job.i_ulnk;
        } else if (run.addLinks) {
            run.addLinks = (theZelkStatus.GetResultStatus() & CZelkStatus::RS_NO_NEW_LINKS) == 0;
        }
        break;
    case kSetClipboard:
        run.clipboard = std::move(result);
        break;
    case kAppendClipboard:
        run.clipboard += result;
        break;
    default:
        break;
    }
}

void CZelkRegExp::MoveOn(ParseRun& run, const std::wstring& passed) const
{
    if (run.Stopped())
        return;
    if (m_source == kResultBlock) {
        // A block runs on its own only inside a sub-chain of blocks.
        if (m_next && m_next->m_source == kResultBlock)
            m_next->Process(run, passed);
        return;
    }
    // Other steps skip the result blocks after them, since those run only when handed a result.
    const CZelkRegExp* next = m_next;
    while (next && next->m_source == kResultBlock)
        next = next->m_next;
    if (next)
        next->Process(run, passed);
}
