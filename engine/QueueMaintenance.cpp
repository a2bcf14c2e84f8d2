/*
 * Turns a request into a list of ids and a Step, which says what to do and which items qualify.
 * Act then applies that Step item by item through the item table. Ids come from a domain key
 * (optionally narrowed by URL prefix), from view rows, from the whole queue newest first, from
 * selected parents, or from the domains on a list. Act skips items that are gone, in work or still
 * parsing, and returns how many actually changed. Actions 1–4 delete and 5–8 rescan, each
 * selecting all items, no links, no results or failed ones; action 9 marks items failed.
 */
#include "engine/QueueMaintenance.h"

#include "foundation/DomainHash.h"
#include "platform/Locale.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool BeginsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    // A text shorter than the prefix never matches.
    return text.size() >= prefix.size() &&
           platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

int QueueMaintenance::ByDomain(const std::wstring& url, int scope, int action, HRESULT code)
{
    if (url.empty())
        return 0;
    const std::uint32_t domain = GetDomainHash(platform::ToLower(url), 0);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : m_items.IdsOfDomain(domain)) {
        if (scope != 2 || BeginsWithNoCase(m_items.Find(id)->job.Url(), url))
            ids.push_back(id);
    }
    return Act(StepOf(action, false), ids, code, false);
}

int QueueMaintenance::Selected(int action, const std::vector<int>& rows, int view, HRESULT code)
{
    // Selections accept only action 1 (delete all), 5 (rescan all) and 9 (mark failed).
    if (action != 1 && action != 5 && action != 9)
        return 0;
    // Every row is resolved before the first deletion moves the rows after it.
    std::vector<std::uint32_t> ids;
    // Rows are taken last first, so items are acted on from the bottom row up.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (const std::uint32_t id = m_items.IdAtRow(view, *row))
            ids.push_back(id);
    return Act(StepOf(action, false), ids, code, false);
}

int QueueMaintenance::ByError(int action, HRESULT code)
{
    std::vector<std::uint32_t> ids = m_items.IdsInOrder();
    // The whole queue is walked newest first.
    std::reverse(ids.begin(), ids.end());
    return Act(StepOf(action, true), ids, code, true);
}

int QueueMaintenance::ChildrenOfSelected(const std::vector<int>& rows, int view, HRESULT code)
{
    std::unordered_set<std::uint32_t> parents;
    for (const int row : rows)
        if (const std::uint32_t id = m_items.IdAtRow(view, row))
            parents.insert(id);
    if (parents.empty())
        return 0;
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t id : m_items.IdsInOrder()) {
        const QueueStoredJob& job = m_items.Find(id)->job;
        // Only waiting children of a selected parent are marked failed with code.
        if (job.stat == JS_WAITING && parents.contains(job.parent))
            ids.push_back(id);
    }
    return Act({Does::kMark, Selects::kAll}, ids, code, false);
}

int QueueMaintenance::ApplyIgnoreList()
{
    const auto ids = WaitingOfListedDomains(
        [this](const std::wstring& url) { return m_filters.IsIgnoredUrl(url); });
    // Waiting items of ignored domains are marked failed with the rule-skip code rather than
    // deleted.
    return Act({Does::kMark, Selects::kAll}, ids, JOB_SKIPPED_BY_RULE, false);
}

int QueueMaintenance::ApplyBlockList()
{
    const auto ids = WaitingOfListedDomains(
        [this](const std::wstring& url) { return m_filters.IsBlockedUrl(url); });
    // Waiting items of blocked domains are deleted outright.
    return Act({Does::kDelete, Selects::kAll}, ids, 0, false);
}

int QueueMaintenance::RemoveWaitingItemsOfDomain(std::uint32_t domain)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : m_items.IdsOfDomain(domain))
        if (m_items.Find(id)->job.stat == JS_WAITING)
            ids.push_back(id);
    return Act({Does::kDelete, Selects::kAll}, ids, 0, false);
}

template <class Listed>
std::vector<std::uint32_t> QueueMaintenance::WaitingOfListedDomains(Listed&& listed)
{
    // One URL asked per domain: every item of a domain has the same host.
    std::vector<std::uint32_t> ids;
    for (std::uint32_t domain : m_items.Domains()) {
        std::vector<std::uint32_t> waiting = m_items.IdsOfDomain(domain);
        std::erase_if(
            waiting, [this](std::uint32_t id) { return m_items.Find(id)->job.stat != JS_WAITING; });
        if (!waiting.empty() && listed(m_items.Find(waiting.front())->job.Url()))
            ids.insert(ids.end(), waiting.begin(), waiting.end());
    }
    // The ids from all domains are merged newest first.
    m_items.SortByEntry(ids, true);
    return ids;
}

QueueMaintenance::Step QueueMaintenance::StepOf(int action, bool byError)
{
    // By error, action 9 marks only items that are not failed and whose code differs from code.
    if (action == 9)
        return {Does::kMark, byError ? Selects::kNotFailed : Selects::kAll};
    if (action < 1 || action > 8)
        return {};
    static constexpr Selects kSelects[] = {Selects::kAll, Selects::kNoLinks, Selects::kNoResults,
                                           Selects::kFailed};
    // For example, action 6 gives index 1, so it rescans items with no links. Action 3 gives index
    // 2, so it deletes items with no results.
    const Selects selects = kSelects[(action - 1) % 4];
    // Actions 1 and 5 do nothing when run by error.
    if (byError && selects == Selects::kAll)
        return {}; // whole domains and selections only
    return {action <= 4 ? Does::kDelete : Does::kRescan, selects};
}

bool QueueMaintenance::Matches(const Step& step, const ZK_JOB_NUMBERS& job, HRESULT code, bool byError)
{
    // A page still being parsed is in work too: its worker files it again
    // when it ends.
    if (job.stat == JS_IN_WORK || job.parse_pending != 0)
        return false;
    switch (step.selects) {
    case Selects::kAll:
        return true;
    case Selects::kNoLinks:
        // Waiting items are never selected here, even with zero counts.
        return job.stat != JS_WAITING && job.i_lnk == 0;
    case Selects::kNoResults:
        return job.stat != JS_WAITING && job.i_res == 0;
    case Selects::kFailed:
        // By error, a nonzero code narrows the selection to failures with that code. Code 0 takes
        // every failure.
        return job.stat == JS_FAILED && (!byError || code == 0 || job.err == code);
    case Selects::kNotFailed:
        return job.stat != JS_FAILED && job.err != code;
    }
    return false;
}

int QueueMaintenance::Act(const Step& step, const std::vector<std::uint32_t>& ids, HRESULT code,
                          bool byError)
{
    if (step.does == Does::kNothing)
        return 0;
    int changed = 0;
    for (std::uint32_t id : ids) {
        const QueueItemTable::Entry* entry = m_items.Find(id);
        // Both the status-map state and the job status (inside Matches) must show the item is not
        // in work.
        if (entry && entry->state != QueueItemTable::State::kInWork &&
            Matches(step, entry->job, code, byError))
            changed += ActOn(step.does, id, code);
    }
    return changed;
}

bool QueueMaintenance::ActOn(Does does, std::uint32_t id, HRESULT code)
{
    // Act has already found this id, so the lookup succeeds.
    QueueItemTable::Entry& entry = *m_items.Find(id);
    switch (does) {
    case Does::kDelete:
        return m_items.Remove(id);
    case Does::kRescan:
        m_items.Rescan(entry);
        return true;
    case Does::kMark:
        // Fail refuses items in work or done, and those count as 0.
        return m_items.Fail(entry, code);
    default:
        return false;
    }
}
