#include "processing/CZelkRegExpParser.h"

#include "engine/CZelkStatus.h"
#include "foundation/CRegExpHelper.h"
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
    std::unique_ptr<CZelkRegExp, ZelkRelease> step(
        new CZelkRegExp(element.Has("name") ? element.Text("name") : element.Text("Name")));
    step->Load(element);
    if (!m_steps.empty())
        step->SetNext(m_steps.back().get());
    m_steps.push_back(std::move(step));
}

void CZelkRegExpParser::AddReplacement(const SchemeElement& element)
{
    m_replacements.push_back(
        {element.Text("search"), element.Text("replace"), element.Flag("useregexp", true)});
}

void CZelkRegExpParser::ApplyVariables()
{
    for (const auto& step : m_steps) {
        if (step->GetWrittenRegExp().empty())
            continue;
        step->SetPattern(ExpandVariables(step->GetWrittenRegExp(), GetVariables()));
        step->CompileExternal();
    }
}

std::wstring CZelkRegExpParser::Prepare(const std::wstring& text, const ZK_JOB& job) const
{
    std::wstring prepared = text;
    if (prepared.empty())
        return prepared;
    if (m_noHtml)
        StripTagsExcept(prepared);
    // Each pass below copies the page only when the page holds what it
    // changes.
    if (m_decodeHtml && prepared.find(L'&') != std::wstring::npos)
        prepared = DecodeHtmlEntities(prepared, m_namedOnly);
    if (m_decode && prepared.find(L'%') != std::wstring::npos)
        UrlDecode(prepared, static_cast<std::uint32_t>(job.cp));
    if (m_compileText)
        HtmlToText(prepared);
    if (m_noCrLf)
        CrLfToSpaces(prepared);
    ApplyReplacements(prepared);
    return prepared;
}

void CZelkRegExpParser::ApplyReplacements(std::wstring& text) const
{
    for (const ZBP_REPLACE_DATA& rule : m_replacements) {
        if (text.empty())
            return;
        if (rule.search.empty())
            continue;
        if (!rule.useregexp) {
            if (text.find(rule.search) != std::wstring::npos)
                text = ReplaceLiteral(text, rule.search, rule.replace);
            continue;
        }
        // A faulty expression, or one without a match, leaves the text.
        CRegExpHelper::ReplaceIn(rule.search, rule.replace, text);
    }
}

void CZelkRegExpParser::ParseDocument(ZK_JOB& job, const std::wstring& text, bool& addLinks,
                                      bool& addResults, const std::atomic<int>* stop)
{
    const bool linksBefore = addLinks;
    const bool resultsBefore = addResults;
    const std::wstring prepared = Prepare(text, job);
    CZelkParserBase::ParseDocument(job, prepared, addLinks, addResults, stop);
    if (m_externalOnly)
        return;

    // A pseudo-URL page came from the address its handler sent the request
    // to (a people search's result page from the service): its relative
    // links lead there.
    const std::wstring address = TranslateProtocolUrl(job.url);
    std::wstring baseUrl = LinkBaseOf(text, address.empty() ? job.url : address);
    if (!m_steps.empty()) {
        ParseRun run{prepared, std::wstring(),     job, this, addResults,
                     addLinks, std::move(baseUrl), stop};
        m_steps.back()->Process(run, prepared);
    }
    if (addLinks != linksBefore || addResults != resultsBefore)
        theZelkStatus.ReflectGUIOnStatus();
}
