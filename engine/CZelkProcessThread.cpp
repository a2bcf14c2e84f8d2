/*
 * Runs one parsing worker's document on a pool thread and hands the item back to the manager.
 * Construction makes the worker known to the manager and to the debug monitor. BeginParsing stores
 * the document and the project's filters and parsers. Run takes a fresh copy of the queue item,
 * runs the script step, the document filters and the parsers, and reports through OnWorkerDone.
 * Destruction clears the monitor row and the parse-pending mark, then makes the last call on the
 * manager. m_stop is shared by every step and by Stop, which may come from another thread, so any
 * step can end the rest.
 */
#include "engine/CZelkProcessThread.h"

#include "engine/CDebugMonitor.h"
#include "engine/CZelkParserManager.h"
#include "engine/CZelkQueueBase.h"
#include "engine/PendingParserCalls.h"
#include "filters/CZelkFilterBase.h"
#include "processing/CZelkParserBase.h"

#include <memory>
#include <new>
#include <utility>

CZelkProcessThread::CZelkProcessThread(CZelkParserManager& owner, int monitorRow)
    : m_owner(owner), m_monitorRow(monitorRow)
{
    // OnWorkerMade comes before anything else, so the manager counts this worker alive before it
    // can be handed a document.
    m_owner.OnWorkerMade();
    TheDebugMonitor().OnParsingStarted();
}

CZelkProcessThread::~CZelkProcessThread()
{
    TheDebugMonitor().OnParsingFinished();
    if (m_monitorRow != -1)
        TheDebugMonitor().SetParsingRow(nullptr, 0, m_monitorRow);
    // m_itemId stays zero until BeginParsing, so a worker that never got a document leaves every
    // queue item alone.
    if (m_itemId != 0) {
        m_owner.GetQueue().SetItemParsePending(m_itemId, false);
        m_owner.GetQueue().RefreshItemRow(m_itemId);
    }
    // Must stay last: once the manager sees no worker alive it may be released, so nothing after
    // this line may use m_owner.
    m_owner.OnWorkerGone(); // the last touch of the manager
}

void CZelkProcessThread::BeginParsing(std::uint32_t id, std::wstring text, bool addLinks,
                                      bool addResults, std::int32_t codePage,
                                      CZelkMainCore::ProjectObjects objects)
{
    m_addLinks = addLinks;
    m_addResults = addResults;
    m_itemId = id;
    m_document = std::move(text);
    m_codePage = codePage;
    m_objects = std::move(objects);
}

void CZelkProcessThread::Stop()
{
    // m_stop ends the filter and parser loops; m_cancelled is set only here and makes Run report
    // the item as done.
    m_stop = 1;
    m_cancelled = true;
    CZelkIEParserManager& scripts = m_owner.GetIEParserManager();
    // m_scriptWorker is -1 unless RunScriptStep holds a borrowed script worker; WakeWaiters lets a
    // pending AcquireWorker see the stop.
    scripts.CancelWorker(m_scriptWorker);
    scripts.WakeWaiters();
}

void CZelkProcessThread::Run()
{
    std::unique_ptr<ZK_JOB> copy;
    // A missing item, or a copy that failed for want of memory, leaves copy null; OnWorkerDone is
    // still called with it so the worker leaves the count.
    if (!m_owner.GetQueue().GetItemCopy(m_itemId, copy) || !copy) {
        m_stop = 1;
    } else {
        try {
            Parse(*copy);
        } catch (const std::bad_alloc&) {
            // This page fails for want of memory; the run goes on.
            std::wstring().swap(m_document);
            copy->stat = JS_FAILED;
            copy->err = E_OUTOFMEMORY;
        }
    }
    // A stopped item is reported done whatever a step set, the out-of-memory failure included.
    if (m_cancelled && copy)
        copy->stat = JS_DONE;
    m_owner.OnWorkerDone(this, std::move(copy));
}

void CZelkProcessThread::Parse(ZK_JOB& item)
{
    // The code page from the submission wins; the queue item is written back only when it differs.
    if (item.cp != m_codePage) {
        item.cp = m_codePage;
        m_owner.GetQueue().UpdateItem(item);
    }
    if (m_document.empty()) {
        m_stop = 1;
        return;
    }
    RunScriptStep(item);
    RunDocumentFilters(item);
    // A filter that empties the document also stops; RunParsers then returns before calling any
    // parser.
    if (m_document.empty())
        m_stop = 1;
    RunParsers(item);
}

void CZelkProcessThread::RunScriptStep(const ZK_JOB& item)
{
    if (!m_useScriptMachine || !m_owner.IsJScriptSite(item.url, m_document))
        return;
    // The script runs in a worker process: this thread only waits, and the
    // pages behind it need not.
    const ParsingPool::Waiting waiting(m_owner.GetPool());
    CZelkIEParserManager& scripts = m_owner.GetIEParserManager();
    // m_stop is passed so a stop can end the wait for a script worker; a negative answer means
    // none was lent and the page goes on unscripted.
    const int worker = scripts.AcquireWorker(m_stop);
    if (worker < 0)
        return;
    m_scriptWorker = worker;
    if (m_stop) // a Stop between the borrowing and the line above
        scripts.CancelWorker(worker);
    // Scripts run on a copy: the document is replaced only when Process succeeds and no stop came,
    // so a cancelled pass keeps the original text.
    std::wstring text = m_document;
    if (scripts.Process(worker, text) && !m_stop)
        m_document = std::move(text);
    // Cleared before the worker goes back, so a later Stop cannot cancel a script worker lent to
    // another page.
    m_scriptWorker = -1;
    scripts.ReleaseWorker(worker);
}

void CZelkProcessThread::RunDocumentFilters(const ZK_JOB& item)
{
    for (CZelkFilterBase* filter : m_objects.filters) {
        if (m_stop)
            return;
        if (!filter->CheckDocument(m_document, item, m_addResults, m_addLinks))
            m_stop = 1;
    }
}

void CZelkProcessThread::RunParsers(ZK_JOB& item)
{
    // One page for all the parsers, so what each would work out from it
    // again (its link base, ...) is worked out once.
    const PageToParse page(m_document, item.url);
    for (CZelkParserBase* parser : m_objects.parsers) {
        if (m_stop)
            return;
        // &m_stop lets a parser see a stop mid-page and lets it end the loop for the parsers after
        // it.
        parser->ParsePage(item, page, m_addLinks, m_addResults, &m_stop);
    }
}
