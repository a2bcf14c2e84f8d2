#pragma once
// The stored items of the link queue and everything kept about them: which
// wait or are in work (the status map), which are filed as processed, bad or
// skipped (one list each, in filing order), the rows of every view, the ids
// the user deleted, and the counters the views and the monitor read.
//
// Each item remembers its own places (its slot in the all-items list, in the
// list it is filed in and in its domain's list, its status-map state), so
// adding, handing out, filing, pruning and deleting cost constant time,
// finding a row at most O(log n) after deletions, and finding one domain's
// items is proportional to their number. An item is in at most one of the three filing lists; being
// in the bad or skipped list is being in the bad or skipped set.
//
// Threads: not thread-safe; CZelkQueueBase calls it under csQueue and
// m_cUnproc. Without a lock only the counters may be read, and IsKnown may be
// asked: the URL index (the id table, the items' URLs, the deleted ids) is
// changed only under its own lock as well, which IsKnown shares with the
// other askers, so the parsers' duplicate checks neither wait for the queue
// nor for each other.
#include "engine/QueueDomainIndex.h"
#include "engine/QueueEntryStore.h"
#include "engine/QueueRowList.h"
#include "engine/QueueStoredJob.h"
#include "engine/QueueWaitingOrder.h"
#include "engine/ZK_JOB.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QueueItemTable
{
public:
    // An item's entry in the status map.
    enum class State : std::uint8_t
    {
        kNone,
        kWaiting,
        kInWork
    };
    // The list an item is filed in; also the view that shows it.
    enum class Filed : std::uint8_t
    {
        kNone,
        kProcessed,
        kBad,
        kSkipped
    };

    struct Entry
    {
        QueueStoredJob job; // its texts change under Insert, Replace and SetLanguage alone
        std::uint32_t sequence = 0; // place in the order of entry
        QueueRowList::Slot allSlot = 0;
        QueueRowList::Slot filedSlot = 0;
        std::uint32_t indexedDomain = 0; // the key it is indexed under
        QueueDomainIndex::Slot domainSlot = 0;
        Filed filed = Filed::kNone;
        State state = State::kNone;
        bool queued = false; // has a key in the waiting order (maybe stale)
    };

    // Views with rows: all items, processed, bad, skipped.
    static constexpr int kViewCount = 4;

    QueueItemTable() = default;
    QueueItemTable(const QueueItemTable&) = delete;
    QueueItemTable& operator=(const QueueItemTable&) = delete;

    // Empties everything; the item map is sized for expected items.
    void Clear(std::size_t expected);

    Entry* Find(std::uint32_t id);
    bool IsDeleted(std::uint32_t id) const { return m_deleted.contains(id); }
    // A deleted id read from a file; false when stored or deleted already.
    bool AddDeleted(std::uint32_t id);
    std::vector<std::uint32_t> DeletedIds() const { return {m_deleted.begin(), m_deleted.end()}; }

    // The id under which url may enter, starting at its checksum and taking
    // the next free one when another URL holds it; 0 when url is stored
    // already or an id on the way was deleted (the deleted URL may be url).
    std::uint32_t ChooseId(const std::wstring& url, std::uint32_t checksum) const;
    // Whether ChooseId would answer 0; any thread, no queue lock needed.
    bool IsKnown(const std::wstring& url, std::uint32_t checksum) const;
    // Stores job under job.id (ChooseId's answer), last in the order of entry.
    Entry& Insert(const ZK_JOB& job);
    // The item becomes job, keeping its id; job's URL must be the item's.
    void Replace(Entry& entry, const ZK_JOB& job);
    void SetLanguage(Entry& entry, std::wstring_view lang);
    // Drops the item from every list and the map; the id counts as deleted.
    // False for an unknown id.
    bool Remove(std::uint32_t id);
    // The item's domain key was changed in place: index it under the new one.
    void Reindex(Entry& entry);

    // Fails an item that is neither in work nor done with code and files it
    // as skipped (the skip codes) or bad; false when it is left alone.
    bool Fail(Entry& entry, HRESULT code);
    // Prepares an item for a new download: waiting, its code, found counts,
    // attempts, language and code page cleared; added counts kept.
    void Rescan(Entry& entry);

    // Every item's id in the order of entry.
    std::vector<std::uint32_t> IdsInOrder() const { return m_all.Ids(); }
    // The ids of one domain's items in the order of entry.
    std::vector<std::uint32_t> IdsOfDomain(std::uint32_t domain) const;
    // Puts stored items' ids in the order of entry, or the last entered first.
    void SortByEntry(std::vector<std::uint32_t>& ids, bool lastFirst) const;
    // Every domain key that has items.
    std::vector<std::uint32_t> Domains() const { return m_byDomain.Domains(); }

    // Moves the item's status-map entry; waiting puts it in the hand-out order.
    void SetState(Entry& entry, State state);
    // Takes the oldest waiting item that isHeld lets go, its state unchanged,
    // or null. Its key has left the hand-out order: a caller that cannot hand
    // it out calls Requeue.
    Entry* TakeOldestWaiting(const QueueWaitingOrder::IsHeldFn& isHeld);
    void Requeue(Entry& entry);

    // Files the item in list, out of any other; nothing when it is there.
    void File(Entry& entry, Filed list);
    void Unfile(Entry& entry);
    // Brings lists and status map in step with the item's status and code.
    void Prune(Entry& entry);

    // The id at row of a view, 0 past the end or for another view.
    std::uint32_t IdAtRow(int view, int row) const;
    // The row of the item in a view, -1 when it is not shown there.
    int RowOf(std::uint32_t id, int view) const;
    // Rows of a view; 0 for another view.
    int RowCount(int view) const;

    // Counters, readable without a lock.
    int Count() const { return m_count.load(std::memory_order_relaxed); }
    int Unprocessed() const { return m_unprocessed.load(std::memory_order_relaxed); }
    int BadCount() const { return m_bad.load(std::memory_order_relaxed); }
    int SkippedCount() const { return m_skipped.load(std::memory_order_relaxed); }
    int ProcessedCount() const { return m_processed.load(std::memory_order_relaxed); }
    // Whether the queue went from no item waiting or in work to some, or back,
    // since the last call; any thread.
    bool TakeWorkChanged() { return m_workChanged.exchange(false); }

private:
    QueueRowList* ListOf(Filed list);
    const QueueRowList* ListOfView(int view) const;
    static Filed FiledOfView(int view);
    void PushWaiting(Entry& entry);
    void Index(Entry& entry);
    void Unindex(Entry& entry);
    void UpdateCounters();

    // Held shared by IsKnown, exclusively while m_items or m_deleted change.
    mutable std::shared_mutex m_urlIndex;
    QueueEntryStore<Entry> m_items;
    std::unordered_set<std::uint32_t> m_deleted;
    QueueRowList m_all;
    QueueRowList m_processedList;
    QueueRowList m_badList;
    QueueRowList m_skippedList;
    QueueDomainIndex m_byDomain;
    QueueWaitingOrder m_waiting;
    std::uint32_t m_nextSequence = 0;
    int m_unprocessedCount = 0; // items with a status-map entry
    bool m_hadWork = false;     // m_unprocessedCount > 0 at the last UpdateCounters

    std::atomic<int> m_count{0};
    std::atomic<int> m_unprocessed{0};
    std::atomic<int> m_processed{0};
    std::atomic<int> m_bad{0};
    std::atomic<int> m_skipped{0};
    std::atomic<bool> m_workChanged{false};
};
