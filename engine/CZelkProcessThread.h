#pragma once
// One parsing worker: parses one document (the script worker's pass when the
// site asks for it, the project's document filters, then its parsers) and
// reports the item to its manager, which hands it to the core to file.
//
// Made by the parser manager, which hands it the document with BeginParsing
// and posts it to its parsing pool; a pool thread calls Run and then deletes
// it. The parsers and filters it runs are the project's at the time of the
// submission, handed over with the document, so a project cleared meanwhile
// is never read under it. Stop may come from any thread: the worker finishes
// the parser call it is in, skips the rest, and reports the item as done.
// Its construction and its destruction are its first and last touch of the
// manager.
#include "engine/CZelkMainCore.h"
#include "engine/ZK_JOB.h"

#include <atomic>
#include <cstdint>
#include <string>

class CZelkParserManager;

class CZelkProcessThread
{
public:
    // monitorRow: the thread monitor's row of the document, -1 for none; the
    // worker clears it at its end.
    CZelkProcessThread(CZelkParserManager& owner, int monitorRow);
    ~CZelkProcessThread();
    CZelkProcessThread(const CZelkProcessThread&) = delete;
    CZelkProcessThread& operator=(const CZelkProcessThread&) = delete;

    // Keeps the document for Run.
    void BeginParsing(std::uint32_t id, std::wstring text, bool addLinks, bool addResults,
                      std::int32_t codePage, CZelkMainCore::ProjectObjects objects);
    void Stop();
    void SetUseScriptMachine(bool on) { m_useScriptMachine = on; }

    // On a pool thread: parses the document and reports the item.
    void Run();

private:
    void Parse(ZK_JOB& item);
    // The script worker's pass, for the sites that ask for it.
    void RunScriptStep(const ZK_JOB& item);
    // The document filters, in order, until one ends the document.
    void RunDocumentFilters(const ZK_JOB& item);
    // The parsers, in order, until one stops.
    void RunParsers(ZK_JOB& item);

    CZelkParserManager& m_owner;
    CZelkMainCore::ProjectObjects m_objects;
    std::wstring m_document;
    std::uint32_t m_itemId = 0;
    std::int32_t m_codePage = 0;
    int m_monitorRow;
    bool m_addLinks = true;
    bool m_addResults = true;
    bool m_useScriptMachine = true;
    std::atomic<int> m_stop{0};           // a stop request, or a step ended the document
    std::atomic<bool> m_cancelled{false}; // a stop request only
    std::atomic<int> m_scriptWorker{-1};  // the script worker borrowed, if any
};
