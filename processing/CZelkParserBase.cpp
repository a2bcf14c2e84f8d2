/*
 * Implements the parser base: parsing and notifications go to an external parser obtained from a
 * registered source, results pass the filters before reaching the results target, and links go to
 * the parser queue. AttachExternalParser replaces the owned external parser and, through
 * SetExternalOwner, sends its output to the chosen handler. Initialize attaches by name only while
 * nothing is attached, then initialises whatever is attached.
 */
#include "processing/CZelkParserBase.h"

#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/GlobalSettings.h"
#include "processing/CZelkResultsBase.h"
#include "processing/ExternalParserSource.h"
#include "processing/FoundLinkItem.h"
#include "processing/ParserQueue.h"

CZelkParserBase::CZelkParserBase(std::wstring name)
    : CZelkClassBase(std::move(name)), m_handler(this)
{
}

void CZelkParserBase::Initialize()
{
    if (!m_externalParserName.empty() && !m_attached) {
        CZelkClassBase* source = nullptr;
        if (theZelkManager.Lookup(m_externalParserName, source))
            AttachExternalParser(source, nullptr);
    }
    if (HasExternalParser())
        m_external->Initialize();
}

void CZelkParserBase::AttachExternalParser(CZelkClassBase* source, CZelkParserBase* owner)
{
    // Cleared before anything else so a source that hands out no parser leaves none attached.
    m_attached = false;
    m_external.reset();
    if (auto* parsers = dynamic_cast<ExternalParserSource*>(source)) {
        m_external.reset(parsers->NewExternalParser());
        // HasExternalParser needs both this flag and a non-null pointer.
        m_attached = m_external != nullptr;
    }
    if (m_external)
        m_external->SetExternalOwner(owner);
}

void CZelkParserBase::SetExternalOwner(CZelkParserBase* owner)
{
    m_handler = owner ? owner : this;
}

std::uint32_t CZelkParserBase::AddResult(const ZK_JOB* job, std::vector<std::wstring>& fields,
                                         const std::wstring& text, const std::wstring& linkBase)
{
    // Without a job no filter runs, the page id is 0 and the URL is this empty string.
    static const std::wstring noUrl;
    std::uint32_t pageId = 0;
    const std::wstring* url = &noUrl;
    if (job) {
        for (CZelkFilterBase* filter : m_filters) {
            if (!filter->AcceptResult(text, *job, linkBase, fields))
                return 0;
        }
        pageId = job->id;
        url = &job->url;
    }
    // With no results target nothing is stored and the key is 0.
    return m_results ? m_results->AddResult(fields, pageId, &text, *url) : 0;
}

bool CZelkParserBase::AddLink(const ZK_JOB* job, const std::wstring& link,
                              const std::wstring& baseUrl)
{
    CZelkQueueBase* queue = GetParserQueue();
    // The limit is compared with the queue's current count, taken as 0 without a queue, so a limit
    // of 0 or less refuses every link.
    if (theProjectSettings.GetBool(L"UseJobLimit") &&
        theProjectSettings.GetNumber(L"ProjectLimit") <= (queue ? queue->GetCount() : 0)) {
        theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, false);
        return false;
    }
    auto item = std::make_unique<ZK_JOB>();
    // The item is built before the known-URL check so that check compares the resolved URL, not
    // the raw link text.
    if (link.empty() || !job || !queue || !BuildFoundLinkItem(*job, link, baseUrl, *item) ||
        queue->IsKnownUrl(item->url) || !queue->CheckLinkFilters(job, *item))
        return false;
    // The link filters may have marked it skipped; it enters as they left it.
    return queue->AddItem(item, item->stat) != 0;
}

void CZelkParserBase::Notify(std::int32_t first, std::int32_t second, std::int32_t third)
{
    if (HasExternalParser())
        m_external->Notify(first, second, third);
}

void CZelkParserBase::ParsePage(ZK_JOB& job, const PageToParse& page, bool& addLinks,
                                bool& addResults, const std::atomic<int>* stop)
{
    // A set stop flag skips the external parser for this document.
    if (HasExternalParser() && !(stop && stop->load() != 0))
        m_external->ParsePage(job, page, addLinks, addResults, stop);
}

void CZelkParserBase::ParseDocument(ZK_JOB& job, const std::wstring& text, bool& addLinks,
                                    bool& addResults, const std::atomic<int>* stop)
{
    ParsePage(job, PageToParse(text, job.url), addLinks, addResults, stop);
}

void CZelkParserBase::AddFilter(CZelkFilterBase* filter)
{
    if (filter)
        m_filters.push_back(filter);
}

void CZelkParserBase::ResetFilters()
{
    for (CZelkFilterBase* filter : m_filters)
        filter->LoadSettings();
}

void CZelkParserBase::AddVariable(std::wstring name, std::wstring value)
{
    m_variables.push_back({std::move(name), std::move(value)});
}
