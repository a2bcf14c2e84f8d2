#pragma once
// What the steps of one scheme share while they parse one document: the
// document and clipboard texts the steps may change, the page's item (whose
// counters grow), the scheme being run, the worker's two permission flags
// and its stop flag. Lives on the parsing worker's stack for one call of
// CZelkRegExpParser::ParsePage; never shared between threads.
#include "engine/ZK_JOB.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CZelkParserBase;

struct ParseRun
{
    std::wstring_view page; // the prepared page; it outlives the run
    std::wstring clipboard; // a text of this parse, not the system clipboard
    ZK_JOB& job;
    CZelkParserBase* parser; // the scheme; its handler takes results and links
    bool& addResults;
    bool& addLinks;
    const std::wstring& baseUrl; // relative links are resolved against it; the page's
    const std::atomic<int>* stop;
    // The document once a step has changed it; until then it is the page,
    // which the steps read in place.
    std::optional<std::wstring> changedDocument{};

    // The prepared page when the matcher takes it as it is (see
    // CompiledRegExp::IsMatchable), else empty: searches over it or a part
    // of it skip their own check.
    std::wstring_view matchablePage{};

    bool IsMatchable(std::wstring_view text) const
    {
        const std::less_equal<const wchar_t*> notAfter;
        return !text.empty() && !matchablePage.empty() &&
               notAfter(matchablePage.data(), text.data()) &&
               notAfter(text.data() + text.size(), matchablePage.data() + matchablePage.size());
    }
    std::wstring_view Document() const
    {
        return changedDocument ? std::wstring_view(*changedDocument) : page;
    }
    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed) != 0; }
};
