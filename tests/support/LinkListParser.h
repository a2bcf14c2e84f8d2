#pragma once
// A document parser for engine tests: each line of a page is a link found on
// it. Every link is offered to the queue as a found link (one level deeper,
// the page as parent and referrer); the page's counts of links found and
// added grow. A page can be made to wait in its parser until the test opens
// a gate, so a test can hold a parse while the rest of a run goes on.
#include "engine/CZelkParserManager.h"
#include "platform/Waitable.h"

#include <atomic>
#include <string>

class CZelkQueueBase;

class LinkListParser
{
public:
    explicit LinkListParser(CZelkQueueBase& queue) : m_queue(queue) {}

    // The parser manager's document parser; this object must outlive its use.
    CZelkParserManager::DocumentParser Parser();

    // The page with this URL waits for the gate before it is parsed; entered
    // is set when it waits.
    void HoldPage(std::wstring url) { m_heldUrl = std::move(url); }
    platform::Event gate{platform::Event::ResetMode::Manual};
    platform::Event entered{platform::Event::ResetMode::Manual};
    std::atomic<int> pagesParsed{0};

private:
    void Parse(ZK_JOB& page, const std::wstring& document);

    CZelkQueueBase& m_queue;
    std::wstring m_heldUrl;
};
