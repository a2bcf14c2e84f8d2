#pragma once
// A parser for engine tests: each line of a page is a link found on it, and
// goes to the queue the way every parser's links do (AddLink). The page's
// counts of links found and added grow. With a results target (SetResults)
// the page's URL also becomes one result, after its links. A page can be made
// to wait in the parser until the test opens a gate, so a test can hold a
// parse while the rest of a run goes on; and a test can learn when all the
// links of a page are in the queue.
#include "platform/Waitable.h"
#include "processing/CZelkParserBase.h"

#include <atomic>
#include <string>

class LinkListParser : public CZelkParserBase
{
public:
    LinkListParser() : CZelkParserBase(L"LinkList") {}
    ~LinkListParser() override = default;

    void ParsePage(ZK_JOB& job, const PageToParse& page, bool& addLinks, bool& addResults,
                   const std::atomic<int>* stop) override;

    // The page with this URL waits for the gate before it is parsed; entered
    // is set when it waits. Set before the run.
    void HoldPage(std::wstring url) { m_heldUrl = std::move(url); }
    // The parse of the page with this URL runs out of memory. Set before the run.
    void ExhaustMemoryOn(std::wstring url) { m_exhaustingUrl = std::move(url); }
    platform::Event gate{platform::Event::ResetMode::Manual};
    platform::Event entered{platform::Event::ResetMode::Manual};
    // parsed is set once every link of the page with this URL has gone to
    // the queue: the links of one page enter it one by one, and downloads
    // may start between them. Set before the run.
    void WatchPage(std::wstring url) { m_watchedUrl = std::move(url); }
    platform::Event parsed{platform::Event::ResetMode::Manual};
    // Set when the project's variables are applied to the parser; and
    // whether that ever happened while a page was being parsed.
    void ApplyVariables() override;
    platform::Event applied{platform::Event::ResetMode::Manual};
    std::atomic<bool> appliedDuringParse{false};

private:
    std::wstring m_heldUrl;
    std::wstring m_exhaustingUrl;
    std::wstring m_watchedUrl;
    std::atomic<int> m_parsing{0};
};
