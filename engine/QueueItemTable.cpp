/*
 * Keeps each stored item in an id-keyed store and in side structures: the all-items row list, at
 * most one filing list, a per-domain index and the hand-out order. Each Entry records its slot in
 * each of these, so it can be unlinked directly. Erasing a slot moves another id into it, and a
 * callback writes that id's new slot back into its entry. Only the URL index (m_items and
 * m_deleted) is changed under m_urlIndex, so that IsKnown can read it with a shared lock. Every
 * step that can move a count ends in UpdateCounters, which republishes the atomic counters.
 */
#include "engine/QueueItemTable.h"

#include <algorithm>
#include <utility>

void QueueItemTable::Clear(std::size_t expected)
{
    {
        // Items and deleted ids are emptied under the URL-index lock because IsKnown may read them
        // from another thread at the same time.
        std::unique_lock index(m_urlIndex);
        m_items.Clear(expected);
        m_deleted.clear();
    }
    m_all.Clear();
    m_processedList.Clear();
    m_badList.Clear();
    m_skippedList.Clear();
    m_byDomain.Clear();
    m_waiting.Clear();
    // Sequences restart at 0, so the order of entry counts only within one fill of the table.
    m_nextSequence = 0;
    m_unprocessedCount = 0;
    UpdateCounters();
}

QueueItemTable::Entry* QueueItemTable::Find(std::uint32_t id)
{
    return m_items.Find(id);
}

std::uint32_t QueueItemTable::ChooseId(const std::wstring& url, std::uint32_t checksum) const
{
    // Probes upward from the checksum. For example, with checksum 100, if id 100 holds another URL
    // and 101 is free, the answer is 101. If 100 holds url, or if 100 was deleted, the answer is
    // 0. Id 0 means "no id" and is skipped, also after the uint32 wraps past its maximum.
    for (std::uint32_t id = checksum;; ++id) {
        if (id == 0)
            continue;
        // A deleted id ends the probe: its URL is no longer kept, so it may have been this URL.
        if (m_deleted.contains(id))
            return 0;
        const Entry* found = m_items.Find(id);
        if (!found)
            return id;
        if (found->job.UrlEquals(url))
            return 0;
    }
}

bool QueueItemTable::IsKnown(const std::wstring& url, std::uint32_t checksum) const
{
    std::shared_lock index(m_urlIndex);
    return ChooseId(url, checksum) == 0;
}

QueueItemTable::Entry& QueueItemTable::Insert(const ZK_JOB& job)
{
    const std::uint32_t id = job.id;
    Entry* added = nullptr;
    {
        // Only the store change takes the lock. The sequence, rows and index are touched only
        // under the caller's queue locks.
        std::unique_lock index(m_urlIndex);
        added = &m_items.Add(id);
        added->job.Assign(job);
    }
    Entry& entry = *added;
    // The sequence orders SortByEntry and the waiting order. Each insert gets a new one, so no two
    // items share a sequence.
    entry.sequence = m_nextSequence++;
    entry.allSlot = m_all.Append(id);
    Index(entry);
    UpdateCounters();
    return entry;
}

void QueueItemTable::Replace(Entry& entry, const ZK_JOB& job)
{
    const std::uint32_t id = entry.job.id;
    std::unique_lock index(m_urlIndex);
    entry.job.Assign(job);
    // Assign copies job's id as well, so the stored id is put back to keep the entry under its own
    // key.
    entry.job.id = id;
}

void QueueItemTable::SetLanguage(Entry& entry, std::wstring_view lang)
{
    std::unique_lock index(m_urlIndex);
    entry.job.SetLanguage(lang);
}

bool QueueItemTable::AddDeleted(std::uint32_t id)
{
    // An id that is stored is refused, so a file can never mark a live item as deleted.
    if (id == 0 || m_items.Find(id))
        return false;
    std::unique_lock index(m_urlIndex);
    return m_deleted.insert(id).second;
}

bool QueueItemTable::Remove(std::uint32_t id)
{
    Entry* entry = Find(id);
    if (!entry)
        return false;
    // The state is dropped first so that m_unprocessedCount falls. All unlinking uses entry before
    // m_items.Remove, after which entry no longer exists.
    SetState(*entry, State::kNone);
    Unfile(*entry);
    m_all.Erase(entry->allSlot, [this](std::uint32_t moved, QueueRowList::Slot slot) {
        m_items.Find(moved)->allSlot = slot;
    });
    Unindex(*entry);
    {
        std::unique_lock index(m_urlIndex);
        // Recording the id makes ChooseId answer 0 for any URL whose probe reaches it.
        m_deleted.insert(id);
        m_items.Remove(id);
    }
    UpdateCounters();
    return true;
}

void QueueItemTable::Reindex(Entry& entry)
{
    if (entry.job.dom_id == entry.indexedDomain)
        return;
    Unindex(entry);
    Index(entry);
}

bool QueueItemTable::Fail(Entry& entry, HRESULT code)
{
    QueueStoredJob& job = entry.job;
    // An item in work or done is left alone, and false tells the caller that nothing changed.
    if (job.stat == JS_IN_WORK || job.stat == JS_DONE)
        return false;
    job.stat = JS_FAILED;
    job.err = code;
    SetState(entry, State::kNone);
    // Prune then sees JS_FAILED and keeps exactly the filing just made.
    File(entry, job.IsSkipped() ? Filed::kSkipped : Filed::kBad);
    Prune(entry);
    return true;
}

void QueueItemTable::Rescan(Entry& entry)
{
    QueueStoredJob& job = entry.job;
    job.stat = JS_WAITING;
    job.err = 0;
    job.i_lnk = 0;
    job.i_res = 0;
    job.retr = 0;
    // Language is a job text, so it changes through SetLanguage, which takes the URL-index lock.
    SetLanguage(entry, {});
    job.cp = 0;
    // An item in work keeps its state. A finished one goes back to waiting and into the hand-out
    // order. Prune then unfiles it, because its status is JS_WAITING.
    if (entry.state == State::kNone)
        SetState(entry, State::kWaiting);
    Prune(entry);
}

std::vector<std::uint32_t> QueueItemTable::IdsOfDomain(std::uint32_t domain) const
{
    std::vector<std::uint32_t> ids = m_byDomain.Ids(domain);
    SortByEntry(ids, false);
    return ids;
}

void QueueItemTable::SortByEntry(std::vector<std::uint32_t>& ids, bool lastFirst) const
{
    // Sorts (sequence, id) pairs. Sequences are unique, so the id never decides the order. For
    // example, ids {7, 3} with sequences 5 and 2 become {3, 7}, or {7, 3} when lastFirst. The
    // reverse iterators give the descending order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bySequence;
    bySequence.reserve(ids.size());
    for (std::uint32_t id : ids)
        bySequence.emplace_back(m_items.Find(id)->sequence, id);
    if (lastFirst)
        std::sort(bySequence.rbegin(), bySequence.rend());
    else
        std::sort(bySequence.begin(), bySequence.end());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = bySequence[i].second;
}

void QueueItemTable::SetState(Entry& entry, State state)
{
    if (entry.state == state)
        return;
    // The count tracks items with a status-map entry, so moving between waiting and in work leaves
    // it unchanged.
    if (entry.state == State::kNone)
        ++m_unprocessedCount;
    else if (state == State::kNone)
        --m_unprocessedCount;
    entry.state = state;
    if (state == State::kWaiting)
        PushWaiting(entry);
    UpdateCounters();
}

QueueItemTable::Entry* QueueItemTable::TakeOldestWaiting(const QueueWaitingOrder::IsHeldFn& isHeld)
{
    // A key is stale when its item is gone or its sequence differs. An item that exists but is no
    // longer waiting loses its queued mark, because the order drops that key, and a later
    // PushWaiting can then add a fresh one.
    const auto isWaiting = [this](std::uint32_t id, std::uint32_t sequence) {
        Entry* entry = Find(id);
        if (!entry || entry->sequence != sequence)
            return false;
        if (entry->state == State::kWaiting)
            return true;
        entry->queued = false; // its key is being dropped
        return false;
    };
    const std::uint32_t id = m_waiting.TakeFirst(isWaiting, isHeld);
    Entry* entry = id ? Find(id) : nullptr;
    // The taken item's key has left the order as well. Clearing queued lets Requeue push it again.
    if (entry)
        entry->queued = false;
    return entry;
}

void QueueItemTable::Requeue(Entry& entry)
{
    // Only a waiting item gets a key back. An item moved to in work or to none meanwhile stays out
    // of the order.
    if (entry.state == State::kWaiting)
        PushWaiting(entry);
}

void QueueItemTable::File(Entry& entry, Filed list)
{
    if (entry.filed == list)
        return;
    Unfile(entry);
    // ListOf(kNone) is null, so File(entry, kNone) only unfiles.
    if (QueueRowList* rows = ListOf(list)) {
        entry.filedSlot = rows->Append(entry.job.id);
        entry.filed = list;
    }
    UpdateCounters();
}

void QueueItemTable::Unfile(Entry& entry)
{
    if (QueueRowList* rows = ListOf(entry.filed)) {
        rows->Erase(entry.filedSlot, [this](std::uint32_t moved, QueueRowList::Slot slot) {
            m_items.Find(moved)->filedSlot = slot;
        });
    }
    entry.filed = Filed::kNone;
    UpdateCounters();
}

void QueueItemTable::Prune(Entry& entry)
{
    const QueueStoredJob& job = entry.job;
    // For a waiting item, drops any filing. For a done item, ends its status-map entry and keeps
    // only a processed filing. For a failed item, keeps only the list that matches its skip state,
    // so a skipped item sitting in the bad list is unfiled, not moved.
    switch (job.stat) {
    case JS_WAITING:
        Unfile(entry);
        break;
    case JS_DONE:
        SetState(entry, State::kNone);
        if (entry.filed != Filed::kProcessed)
            Unfile(entry);
        break;
    case JS_FAILED:
        if (entry.filed != (job.IsSkipped() ? Filed::kSkipped : Filed::kBad))
            Unfile(entry);
        break;
    default: // in work, or a value no list stands for
        break;
    }
}

std::uint32_t QueueItemTable::IdAtRow(int view, int row) const
{
    const QueueRowList* rows = ListOfView(view);
    // A negative row, or a view other than 0 to 3, gives id 0.
    return rows && row >= 0 ? rows->IdAtRow(static_cast<std::size_t>(row)) : 0;
}

int QueueItemTable::RowOf(std::uint32_t id, int view) const
{
    const Entry* found = m_items.Find(id);
    if (!found)
        return -1;
    const Entry& entry = *found;
    if (view == 0)
        return static_cast<int>(m_all.RowOfSlot(entry.allSlot));
    // A processed item put back to waiting or in work is not shown as processed.
    if (view == 1 && entry.state != State::kNone)
        return -1;
    const QueueRowList* rows = ListOfView(view);
    // An item filed in another list is not shown in this view.
    if (!rows || entry.filed != FiledOfView(view))
        return -1;
    return static_cast<int>(rows->RowOfSlot(entry.filedSlot));
}

int QueueItemTable::RowCount(int view) const
{
    const QueueRowList* rows = ListOfView(view);
    return rows ? static_cast<int>(rows->Size()) : 0;
}

QueueRowList* QueueItemTable::ListOf(Filed list)
{
    switch (list) {
    case Filed::kProcessed:
        return &m_processedList;
    case Filed::kBad:
        return &m_badList;
    case Filed::kSkipped:
        return &m_skippedList;
    default:
        return nullptr;
    }
}

const QueueRowList* QueueItemTable::ListOfView(int view) const
{
    switch (view) {
    case 0:
        return &m_all;
    case 1:
        return &m_processedList;
    case 2:
        return &m_badList;
    case 3:
        return &m_skippedList;
    default:
        return nullptr;
    }
}

QueueItemTable::Filed QueueItemTable::FiledOfView(int view)
{
    switch (view) {
    case 1:
        return Filed::kProcessed;
    case 2:
        return Filed::kBad;
    case 3:
        return Filed::kSkipped;
    default:
        return Filed::kNone;
    }
}

void QueueItemTable::PushWaiting(Entry& entry)
{
    // A key still queued from an earlier wait holds the same place: reuse it.
    if (entry.queued)
        return;
    m_waiting.Push(entry.job.dom_id, entry.sequence, entry.job.id);
    entry.queued = true;
}

void QueueItemTable::Index(Entry& entry)
{
    // The key is remembered so that Unindex finds the right domain list after dom_id changes in
    // place.
    entry.indexedDomain = entry.job.dom_id;
    entry.domainSlot = m_byDomain.Add(entry.indexedDomain, entry.job.id);
}

void QueueItemTable::Unindex(Entry& entry)
{
    m_byDomain.Remove(entry.indexedDomain, entry.domainSlot,
                      [this](std::uint32_t moved, QueueDomainIndex::Slot slot) {
                          m_items.Find(moved)->domainSlot = slot;
                      });
}

void QueueItemTable::UpdateCounters()
{
    m_count.store(static_cast<int>(m_items.Size()), std::memory_order_relaxed);
    m_unprocessed.store(m_unprocessedCount, std::memory_order_relaxed);
    // m_workChanged is raised only when the table moves between no items with an entry and some.
    // TakeWorkChanged clears it.
    if (m_hadWork != (m_unprocessedCount > 0)) {
        m_hadWork = !m_hadWork;
        m_workChanged = true;
    }
    m_processed.store(static_cast<int>(m_processedList.Size()), std::memory_order_relaxed);
    m_bad.store(static_cast<int>(m_badList.Size()), std::memory_order_relaxed);
    m_skipped.store(static_cast<int>(m_skippedList.Size()), std::memory_order_relaxed);
}
