/*
 * Turns one scheme into a page parser: AddRegExp and AddReplacement fill a chain of expression
 * steps and a list of replacement rules, and ApplyVariables fills in the steps' patterns.
 * ParsePage calls Prepare, which runs the flag passes in a fixed order and then ApplyReplacements.
 * A pass copies the page into the caller's owned string only when it changes it, and Prepare
 * tracks whether the result is still matchable. The prepared text goes to the base parser and
 * then, unless the parser is external only, to the step appended last; each step holds the one
 * appended before it as its next.
 */
#include "processing/CZelkRegExpParser.h"

#include "engine/CZelkStatus.h"
#include "foundation/CompiledRegExp.h"
#include "foundation/FoundLinks.h"
#include "foundation/HtmlEntities.h"
#include "foundation/HtmlToText.h"
#include "foundation/PageText.h"
#include "foundation/UrlEncoding.h"
#include "processing/LiteralReplace.h"
#include "processing/ParseRun.h"
#include "processing/PendingSubsystems.h"
#include "processing/ResultTemplate.h"
#include "processing/SchemeElement.h"

void CZelkRegExpParser::AddRegExp(const SchemeElement& element)
{
    // The step's name comes from the "name" attribute, or from "Name" when that is absent.
    std::unique_ptr<CZelkRegExp, ZelkRelease> step(
        new CZelkRegExp(element.Has("name") ? element.Text("name") : element.Text("Name")));
    step->Load(element);
    // Linking each new step to the previous one makes the chain run backwards: with A, B and C
    // appended, C's next is B and B's next is A, and ParsePage starts at C.
    if (!m_steps.empty())
        step->SetNext(m_steps.back().get());
    m_steps.push_back(std::move(step));
}

void CZelkRegExpParser::AddReplacement(const SchemeElement& element)
{
    ZBP_REPLACE_DATA rule{element.Text("search"), element.Text("replace"),
                          element.Flag("useregexp", true)};
    // Only regular-expression rules get a search to compile; a literal rule holds an empty one,
    // which ApplyReplacements never asks for.
    LazyRegExp search(rule.useregexp ? rule.search : std::wstring());
    m_replacements.push_back({std::move(rule), std::move(search)});
}

void CZelkRegExpParser::ApplyVariables()
{
    for (const auto& step : m_steps) {
        // A step without a written expression keeps its pattern and is not compiled again.
        if (step->GetWrittenRegExp().empty())
            continue;
        step->SetPattern(ExpandVariables(step->GetWrittenRegExp(), GetVariables()));
        step->CompileExternal();
    }
}

const std::wstring& CZelkRegExpParser::Prepare(const PageToParse& source, const ZK_JOB& job,
                                               std::wstring& owned, bool& matchable) const
{
    const std::wstring& text = source.Text();
    // An empty page comes back as the source's own text, with matchable false.
    matchable = false;
    if (text.empty())
        return text;
    const std::wstring* page = &text;
    // The page to change in place: owned, made a copy of the page first.
    const auto changeable = [&]() -> std::wstring& {
        // The first changing pass copies the page into owned; later passes work on that same copy,
        // so a page with noHtml and noCrLf set is copied once.
        if (page != &owned) {
            owned = *page;
            page = &owned;
        }
        return owned;
    };
    if (m_noHtml)
        StripTagsExcept(changeable());
    // Each pass below copies the page only when the page holds what it
    // changes.
    if (m_decodeHtml && page->find(L'&') != std::wstring::npos) {
        // Decoding builds a new string, so its result goes straight into owned without a copy made
        // first.
        owned = DecodeHtmlEntities(*page, m_namedOnly);
        page = &owned;
    }
    if (m_decode && page->find(L'%') != std::wstring::npos)
        UrlDecode(changeable(), static_cast<std::uint32_t>(job.cp));
    if (m_compileText)
        HtmlToText(changeable());
    if (m_noCrLf)
        CrLfToSpaces(changeable());
    // Checked once here rather than by every rule's search and every step's;
    // for the page as it came, once for all the schemes.
    matchable = page == &text ? source.IsMatchable() : CompiledRegExp<wchar_t>::IsMatchable(*page);
    // The rules run after every flag pass, and what comes back is the source text or owned.
    return *ApplyReplacements(page, owned, matchable);
}

const std::wstring* CZelkRegExpParser::ApplyReplacements(const std::wstring* text,
                                                         std::wstring& owned,
                                                         bool& matchable) const
{
    using Compiled = CompiledRegExp<wchar_t>;
    for (const Replacement& replacement : m_replacements) {
        const ZBP_REPLACE_DATA& rule = replacement.rule;
        // Once a rule has emptied the text, the later rules have nothing to work on.
        if (text->empty())
            break;
        // A rule with an empty search is passed over.
        if (rule.search.empty())
            continue;
        if (!rule.useregexp) {
            if (text->find(rule.search) != std::wstring::npos) {
                owned = ReplaceLiteral(*text, rule.search, rule.replace);
                text = &owned;
                // The result is pieces of the text and the replacement.
                matchable = matchable && Compiled::IsMatchable(rule.replace);
            }
            continue;
        }
        // A faulty expression, or one without a match, leaves the text.
        const Compiled* search = replacement.search.Get();
        bool changed = false;
        // ReplaceIfFound writes into owned; text points there only when something was actually
        // replaced.
        if (search && search->ReplaceIfFound(rule.replace, *text, owned, changed, matchable) &&
            changed) {
            text = &owned;
            // An escape in the format may write any character.
            const bool plain = rule.replace.find(L'\\') == std::wstring::npos;
            matchable = matchable && (plain ? Compiled::IsMatchable(rule.replace)
                                            : Compiled::IsMatchable(owned));
        }
    }
    return text;
}

void CZelkRegExpParser::ParsePage(ZK_JOB& job, const PageToParse& page, bool& addLinks,
                                  bool& addResults, const std::atomic<int>* stop)
{
    const bool linksBefore = addLinks;
    const bool resultsBefore = addResults;
    std::wstring owned;
    bool matchable = false;
    const std::wstring& prepared = Prepare(page, job, owned, matchable);
    // When Prepare changed nothing, the base parser gets the original page object; otherwise a new
    // page wraps the prepared text with the job's URL.
    if (&prepared == &page.Text())
        CZelkParserBase::ParsePage(job, page, addLinks, addResults, stop);
    else
        CZelkParserBase::ParsePage(job, PageToParse(prepared, job.url), addLinks, addResults, stop);
    // With external only, the base parser sees the page but no step runs.
    if (m_externalOnly)
        return;

    if (!m_steps.empty()) {
        ParseRun run{prepared, std::wstring(), job,  this, addResults,
                     addLinks, page.LinkBase(), stop};
        // matchablePage stays empty unless the prepared text is matchable.
        if (matchable)
            run.matchablePage = prepared;
        m_steps.back()->Process(run, prepared);
    }
    // The GUI is told only when this parse changed either flag.
    if (addLinks != linksBefore || addResults != resultsBefore)
        theZelkStatus.ReflectGUIOnStatus();
}
