#pragma once
// One parsing worker: parses one document on a thread of its own, then
// reports the item to its manager (which hands it to the core to file) and
// ends itself.
//
// Made by the parser manager, which hands it to its own thread before
// BeginParsing; it is never deleted from outside. Stop may come from any
// thread: the worker finishes the step it is in, skips the rest, and reports
// the item as done.
#include "engine/CZelkEventsManager.h"
#include "engine/ZK_JOB.h"

#include <atomic>
#include <cstdint>
#include <string>

class CZelkParserManager;

class CZelkProcessThread : public CZelkEventsManager
{
public:
    static constexpr std::uint32_t kEventBeginParsing = 1;
    static constexpr std::uint32_t kEventDelete = 2;

    CZelkProcessThread(CreateKey key, CZelkParserManager& owner);

    // Keeps the document and queues its parsing; false when the worker's
    // thread is gone.
    bool BeginParsing(std::uint32_t id, std::wstring text, bool addLinks, bool addResults,
                      std::int32_t codePage);
    void Stop();

    bool OnEvent(std::uint32_t type, std::int32_t value) override;

protected:
    ~CZelkProcessThread() override;

private:
    void EventBeginParsing();
    // The core's document filters, in order, until one ends the document.
    void RunDocumentFilters(const ZK_JOB& item);
    // The project's parsers, in order, until one stops.
    void RunParsers(ZK_JOB& item);

    CZelkParserManager& m_owner;
    std::wstring m_document;
    std::uint32_t m_itemId = 0;
    std::int32_t m_codePage = 0;
    bool m_addLinks = true;
    bool m_addResults = true;
    std::atomic<int> m_stop{0};           // a stop request, or a step ended the document
    std::atomic<bool> m_cancelled{false}; // a stop request only
};
