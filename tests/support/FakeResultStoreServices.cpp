/*
 * Stands in for the queue that the result stores talk to, and installs itself as the services from
 * construction to destruction. Pages live in a map keyed by id, while status marks and
 * script-filter failures are appended to lists. Every access to these goes through m_lock.
 */
#include "tests/support/FakeResultStoreServices.h"

FakeResultStoreServices::FakeResultStoreServices()
{
    SetResultStoreServices(this);
}

FakeResultStoreServices::~FakeResultStoreServices()
{
    SetResultStoreServices(nullptr);
}

void FakeResultStoreServices::AddPage(std::uint32_t id, const std::wstring& url,
                                      std::uint32_t domain, int added)
{
    // Builds a finished page with three links and both result counts set to added. An existing id
    // is replaced.
    ZK_JOB job;
    job.id = id;
    job.url = url;
    job.dom_id = domain;
    job.i_ures = added;
    job.i_res = added;
    job.i_lnk = 3;
    job.stat = JS_DONE;
    std::scoped_lock lock(m_lock);
    m_pages[id] = job;
}

void FakeResultStoreServices::RemovePage(std::uint32_t id)
{
    std::scoped_lock lock(m_lock);
    m_pages.erase(id);
}

ZK_JOB FakeResultStoreServices::Page(std::uint32_t id) const
{
    std::scoped_lock lock(m_lock);
    const auto found = m_pages.find(id);
    return found == m_pages.end() ? ZK_JOB{} : found->second;
}

std::unique_ptr<ZK_JOB> FakeResultStoreServices::GetItemCopy(std::uint32_t id)
{
    std::scoped_lock lock(m_lock);
    const auto found = m_pages.find(id);
    return found == m_pages.end() ? nullptr : std::make_unique<ZK_JOB>(found->second);
}

void FakeResultStoreServices::UpdateItem(const ZK_JOB& copy)
{
    std::scoped_lock lock(m_lock);
    // A copy whose id is not in the map is dropped, not added.
    if (const auto found = m_pages.find(copy.id); found != m_pages.end())
        found->second = copy;
}

void FakeResultStoreServices::MarkItemStatus(std::uint32_t id, int phase, bool finished,
                                             bool redirected)
{
    std::scoped_lock lock(m_lock);
    // Every call is recorded, whether or not the id is known. Only an unfinished mark sends the
    // page back to waiting; a finished one leaves its status unchanged.
    m_marks.push_back({id, phase, finished, redirected});
    if (const auto found = m_pages.find(id); found != m_pages.end() && !finished)
        found->second.stat = JS_WAITING;
}

ResultStoreServices::ScriptVerdict
FakeResultStoreServices::RunScriptFilter(const std::wstring&, const ResultFields&,
                                         const std::wstring&, const std::wstring&)
{
    // The run is counted before the lock is taken, and the verdict is returned as it stands.
    ++scriptRuns;
    std::scoped_lock lock(m_lock);
    return verdict;
}

void FakeResultStoreServices::OnScriptFilterFailed(const std::wstring& message)
{
    std::scoped_lock lock(m_lock);
    m_failures.push_back(message);
}

std::vector<FakeResultStoreServices::Marked> FakeResultStoreServices::Marks() const
{
    std::scoped_lock lock(m_lock);
    return m_marks;
}

std::vector<std::wstring> FakeResultStoreServices::Failures() const
{
    std::scoped_lock lock(m_lock);
    return m_failures;
}
