#include "engine/CZelkProcessThread.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkParserManager.h"
#include "engine/CZelkQueueBase.h"
#include "filters/CZelkFilterBase.h"
#include "processing/CZelkParserBase.h"

#include <memory>
#include <utility>

CZelkProcessThread::CZelkProcessThread(CreateKey key, CZelkParserManager& owner)
    : CZelkEventsManager(key), m_owner(owner)
{
}

CZelkProcessThread::~CZelkProcessThread()
{
    if (m_itemId != 0) {
        m_owner.GetQueue().SetItemParsePending(m_itemId, false);
        m_owner.GetQueue().RefreshItemRow(m_itemId);
    }
    m_owner.OnWorkerGone(); // the last touch of the manager
}

bool CZelkProcessThread::BeginParsing(std::uint32_t id, std::wstring text, bool addLinks,
                                      bool addResults, std::int32_t codePage)
{
    m_addLinks = addLinks;
    m_addResults = addResults;
    m_itemId = id;
    m_document = std::move(text);
    m_codePage = codePage;
    return RaiseEvent(kEventBeginParsing, 0);
}

void CZelkProcessThread::Stop()
{
    m_stop = 1;
    m_cancelled = true;
}

bool CZelkProcessThread::OnEvent(std::uint32_t type, std::int32_t /*value*/)
{
    if (type == kEventBeginParsing)
        EventBeginParsing();
    else if (type == kEventDelete)
        Release(); // deleted once this event has returned
    return true;
}

void CZelkProcessThread::EventBeginParsing()
{
    CZelkQueueBase& queue = m_owner.GetQueue();
    std::unique_ptr<ZK_JOB> copy;
    if (!queue.GetItemCopy(m_itemId, copy) || !copy) {
        m_stop = 1;
    } else {
        if (copy->cp != m_codePage) {
            copy->cp = m_codePage;
            queue.UpdateItem(*copy);
        }
        if (!m_document.empty())
            RunDocumentFilters(*copy);
        if (m_document.empty())
            m_stop = 1;
        RunParsers(*copy);
    }
    if (m_cancelled && copy)
        copy->stat = JS_DONE;
    m_owner.OnWorkerDone(this, std::move(copy));
    RaiseEvent(kEventDelete, 0);
}

void CZelkProcessThread::RunDocumentFilters(const ZK_JOB& item)
{
    for (CZelkFilterBase* filter : m_owner.GetCore().GetDocumentFilters()) {
        if (m_stop)
            return;
        if (!filter->CheckDocument(m_document, item, m_addResults, m_addLinks))
            m_stop = 1;
    }
}

void CZelkProcessThread::RunParsers(ZK_JOB& item)
{
    for (CZelkParserBase* parser : m_owner.GetCore().GetParsers()) {
        if (m_stop)
            return;
        parser->ParseDocument(item, m_document, m_addLinks, m_addResults, &m_stop);
    }
}
