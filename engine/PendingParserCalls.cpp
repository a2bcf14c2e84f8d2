/*
 * Keeps one set of document rules (replacements, spam-trap pre-processing and keywords) in a
 * function-local static and forwards each call to the matching filter. The static is built on
 * first use, and C++ makes that construction thread-safe. ReloadDocumentRules reloads all three
 * filters in turn.
 */
#include "engine/PendingParserCalls.h"

#include "filters/CKeywordsFilter.h"
#include "filters/CReplaceContentFilter.h"
#include "filters/CSpamTrapFilter.h"

namespace {

// The document rules of the one parser manager a process has.
struct DocumentRules
{
    CReplaceContentFilter replacements;
    CSpamTrapFilter preProcessing;
    CKeywordsFilter keywords;
};

DocumentRules& Rules()
{
    static DocumentRules rules;
    return rules;
}

} // namespace

void ReloadDocumentRules()
{
    Rules().replacements.LoadSettings();
    Rules().preProcessing.LoadSettings();
    Rules().keywords.LoadSettings();
}

bool ApplyReplacementRules(const std::wstring& text, const ZK_JOB& item, std::wstring& output)
{
    return Rules().replacements.Apply(text, item, output);
}

int CheckPreProcessingRules(const std::wstring& document, const std::wstring& url)
{
    std::int32_t action = kNoPreProcessingMatch;
    if (!Rules().preProcessing.Check(document, url, action))
        return kNoPreProcessingMatch;
    // Three outcomes: a failed Check gives kNoPreProcessingMatch; a passing Check that left the
    // action unchanged gives 0; any other action is returned as it is.
    return action == kNoPreProcessingMatch ? 0 : action; // any other value only skips
}

void CheckDocumentKeywords(const std::wstring& text, const ZK_JOB& item, bool& addLinks,
                           bool& addResults)
{
    Rules().keywords.CheckDocument(text, item, addLinks, addResults);
}
