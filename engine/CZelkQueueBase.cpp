/*
 * Keeps the crawl queue: its item table, its queue filters and the list views that show it. Items
 * come in through AddItem, which runs the link rule and the ignore and block lists, or through
 * InsertLoadedItem when a saved queue is read. GetNextAvailableItem hands out the oldest waiting
 * item the filters do not hold, and MarkItemStatus later files it in the processed, bad or skipped
 * list or sends it back to waiting. Edits run under DataLocks or csQueue; once the lock is dropped
 * AfterChange refreshes the captions and the status display, and m_changedRows notes which view
 * rows to redraw. csLV guards the view controls and the column sets.
 */
#include "engine/CZelkQueueBase.h"

#include "engine/CZelkStatus.h"
#include "engine/QueueCellText.h"
#include "engine/QueueExportText.h"
#include "engine/QueueMaintenance.h"
#include "engine/QueueRowImages.h"
#include "engine/QueueViewNames.h"
#include "filters/BLOCK_REASON.h"
#include "foundation/Checksums.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ListItemRequest.h"
#include "foundation/VirtualListControl.h"
#include "processing/export/ExportRows.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

using State = QueueItemTable::State;
using Filed = QueueItemTable::Filed;

// The two skip codes file an item in the skipped list; every other failure code files it in the
// bad list.
bool IsSkipCode(HRESULT code)
{
    return code == JOB_SKIPPED_THIS_SCAN || code == JOB_SKIPPED_BY_RULE;
}

// initialState changes along with the job, so the caller's later branches on it treat the item as
// failed, not waiting.
void MarkSkippedThisScan(ZK_JOB& job, int& initialState)
{
    job.stat = JS_FAILED;
    job.err = JOB_SKIPPED_THIS_SCAN;
    initialState = JS_FAILED;
}

} // namespace

// A null filter set is replaced by a default one, so m_filters is never null after construction.
CZelkQueueBase::CZelkQueueBase(std::unique_ptr<QueueFilters> filters)
    : CZelkClassBase(L"Queue"),
      m_filters(filters ? std::move(filters) : std::make_unique<QueueFilters>())
{
}

CZelkQueueBase::~CZelkQueueBase()
{
    // No view may be filling a cell from the items about to go.
    UnlinkAllRecords();
}

// The expected size is stored under the locks, then used by ClearQueue when it clears the table.
void CZelkQueueBase::Initialize(std::uint32_t expectedSize)
{
    {
        DataLocks locks(*this);
        m_expectedSize = expectedSize;
    }
    ClearQueue();
}

void CZelkQueueBase::ClearQueue()
{
    {
        DataLocks locks(*this);
        // Table and filters are cleared together, so no count the filters kept refers to an item
        // that is gone.
        m_items.Clear(m_expectedSize);
        m_filters->Reset();
    }
    AfterChange();
}

// On success holder is reset and the new id returned; on a zero answer the caller still owns the
// job. A null holder, an empty url, a reached limit, a blocked url, a zero from ChooseId, a
// refusing rule or an ignored redirect target all answer zero.
std::uint32_t CZelkQueueBase::AddItem(std::unique_ptr<ZK_JOB>& holder, int initialState)
{
    if (!holder)
        return 0;
    // Read before the locks, which every adder and the downloads wait for.
    const std::uint32_t checksum = GetUrlId(holder->url);
    // dom_id is worked out only for a url with a checksum, and one the caller already set is kept.
    if (checksum != 0 && holder->dom_id == 0)
        holder->dom_id = GetDomainHash(holder->url, 0);
    // limit stays empty when UseJobLimit is off, so Admit checks no count at all.
    std::optional<int> limit;
    if (theProjectSettings.GetBool(L"UseJobLimit"))
        limit = theProjectSettings.GetNumber(L"ProjectLimit");
    bool limitReached = false;
    std::uint32_t id = 0;
    {
        DataLocks locks(*this);
        id = Admit(*holder, checksum, limit, initialState, limitReached);
        if (id != 0)
            holder.reset();
    }
    // The status calls come after the locks are released, so the status code never runs under the
    // queue's locks.
    if (limitReached)
        theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, false);
    if (id == 0)
        return 0;
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED | CZelkStatus::PJS_DATA_ADDED, false);
    AfterChange();
    return id;
}

std::uint32_t CZelkQueueBase::Admit(ZK_JOB& job, std::uint32_t checksum, std::optional<int> limit,
                                    int initialState, bool& limitReached)
{
    // Checked under the lock, so racing adders cannot overshoot the limit.
    if (limit && m_items.Count() >= *limit) {
        // With a project limit of 1000 and 1000 items already in the table, the job is refused and
        // AddItem sets RS_NO_NEW_LINKS once the locks are gone.
        limitReached = true;
        return 0;
    }
    // GetUrlId gives zero only for an empty url.
    if (checksum == 0 || m_filters->IsBlockedUrl(job.url))
        return 0;
    const std::uint32_t id = m_items.ChooseId(job.url, checksum);
    // A zero from ChooseId refuses the job just as the checks above do; nothing has been counted
    // yet.
    if (id == 0)
        return 0;
    // The rule may already turn the job into a skipped one and change the domain lists before the
    // job is inserted.
    if (!ApplyLinkRule(job, initialState))
        return 0;
    if (m_filters->IsIgnoredUrl(job.url)) {
        // A redirect's target goes straight into work: one on an ignored
        // site is not followed.
        if (initialState == JS_IN_WORK)
            return 0;
        if (initialState == JS_WAITING)
            MarkSkippedThisScan(job, initialState);
    }
    // Counted only after every refusal, so the filters count only jobs that actually go into the
    // table.
    m_filters->CountDocument(job.dom_id);

    job.id = id;
    QueueItemTable::Entry& entry = m_items.Insert(job);
    // A redirect's target enters downloading: it counts against its site's
    // limits until it is filed, as a handed-out item does.
    if (initialState == JS_IN_WORK)
        RegisterWithQueueFilters(job);
    // A failed job with a skip code is filed in the skipped list at once; a failed job with any
    // other code is inserted but not filed here.
    if (initialState == JS_FAILED && IsSkipCode(entry.job.err))
        m_items.File(entry, Filed::kSkipped);
    // Only items given the waiting state are ones GetNextAvailableItem can take.
    if (initialState == JS_WAITING)
        m_items.SetState(entry, State::kWaiting);
    return id;
}

// Answers false only for kRuleRefuse. Every other rule keeps the link, some after marking it
// skipped this scan or changing its domain's state or lists; a job with deep 0 is never checked.
bool CZelkQueueBase::ApplyLinkRule(ZK_JOB& job, int& initialState)
{
    // Start items are never judged by the rules.
    const int rule =
        job.deep != 0 ? m_filters->CheckQueueLinkRule(job.url) : QueueFilters::kRuleNone;
    switch (rule) {
    case QueueFilters::kRuleRefuse:
        return false;
    case QueueFilters::kRuleSkipStopDomain:
        m_filters->SetDomainState(job.dom_id, 0);
        MarkSkippedThisScan(job, initialState);
        break;
    case QueueFilters::kRuleSkip:
        MarkSkippedThisScan(job, initialState);
        break;
    // Falls through on purpose: the hold-domain rule also puts the domain on the ignore list.
    case QueueFilters::kRuleSkipHoldDomain:
        m_filters->SetDomainState(job.dom_id, 1);
        MarkSkippedThisScan(job, initialState);
        [[fallthrough]];
    case QueueFilters::kRuleIgnoreDomain:
        // ApplyIgnoreList reruns over the table only when AddToIgnoreList answers true.
        if (m_filters->AddToIgnoreList(job.url, job.dom_id, kReasonKeywordFilter))
            ApplyIgnoreList();
        break;
    case QueueFilters::kRuleBlockDomain:
        // The link itself is still added.
        if (m_filters->AddToBlockList(job.url, job.dom_id, kReasonKeywordFilter))
            RemoveWaitingItemsOfDomain(job.dom_id);
        break;
    default:
        break;
    }
    return true;
}

// On success holder receives the copy and the stored item is marked in work, given a proxy and
// registered with the filters. Zero means nothing waiting passed the filters, or memory ran out
// and the item stayed waiting.
std::uint32_t CZelkQueueBase::GetNextAvailableItem(std::unique_ptr<ZK_JOB>& holder)
{
    std::uint32_t id = 0;
    {
        DataLocks locks(*this);
        // The filters judge a copy of each candidate; the last one judged is
        // the item taken, and its copy is what the caller gets.
        auto copy = std::make_unique<ZK_JOB>();
        // Each candidate is copied before the filters judge it, so after the scan copy holds the
        // last candidate judged.
        const auto isHeld = [this, &copy](std::uint32_t candidate) {
            const QueueItemTable::Entry* entry = m_items.Find(candidate);
            if (!entry)
                return false;
            entry->job.CopyTo(*copy);
            int value = 0;
            return IsHeldByQueueFilters(*copy, value);
        };
        QueueItemTable::Entry* entry = nullptr;
        try {
            entry = m_items.TakeOldestWaiting(isHeld);
            // When the entry taken is not the last one copied, it is copied again, so the caller
            // never receives another item's data.
            if (entry && copy->id != entry->job.id)
                entry->job.CopyTo(*copy);
        } catch (const std::bad_alloc&) {
            if (entry)
                m_items.Requeue(*entry); // stays waiting, in its place
            return 0;
        }
        if (!entry)
            return 0;
        holder = std::move(copy);
        // Stored item and copy get the same state and proxy, so the copy the caller downloads with
        // agrees with the table.
        entry->job.stat = JS_IN_WORK;
        holder->stat = JS_IN_WORK;
        entry->job.proxy_index = holder->proxy_index = m_filters->AssignProxy();
        m_items.SetState(*entry, State::kInWork);
        RegisterWithQueueFilters(*holder);
        id = entry->job.id;
    }
    AfterChange();
    return id;
}

// finished false sends the item back to waiting with its error and parse mark cleared; finished
// true files it through FileFinished. Either way the filters release the id.
void CZelkQueueBase::MarkItemStatus(std::uint32_t id, int phase, bool finished, bool redirected)
{
    if (id == 0)
        return;
    Filed left = Filed::kNone;
    {
        DataLocks locks(*this);
        QueueItemTable::Entry* entry = m_items.Find(id);
        const Filed before = entry ? entry->filed : Filed::kNone;
        if (entry && !finished) {
            entry->job.stat = JS_WAITING;
            entry->job.err = 0;
            entry->job.parse_pending = 0;
            m_items.SetState(*entry, State::kWaiting);
        } else if (entry) {
            m_items.SetState(*entry, State::kNone);
            FileFinished(*entry, phase, redirected);
        }
        // Released even when the id is not in the table, so the filters drop the item whatever the
        // table holds.
        ReleaseFromQueueFilters(id);
        if (entry) {
            m_items.Prune(*entry);
            // left records the list the entry moved out of, so NoteListLeft can mark that list's
            // rows as shifted.
            if (entry->filed != before)
                left = before;
        }
    }
    NoteListLeft(left);
    AfterChange();
}

// Cases are tried in order: a redirect is filed processed; an abort that is not a failure goes
// back to waiting; a failed state or negative error is filed skipped or bad; anything else is
// filed processed.
void CZelkQueueBase::FileFinished(QueueItemTable::Entry& entry, int phase, bool redirected)
{
    QueueStoredJob& job = entry.job;
    // phase 0 sets the parse-pending mark and any other phase but kPhaseParse clears it;
    // kPhaseParse leaves the mark as the parse left it.
    if (phase != kPhaseParse)
        job.parse_pending = phase == 0 ? 1 : 0;
    if (redirected) {
        job.err = JOB_REDIRECTED;
        job.stat = JS_DONE;
        m_items.File(entry, Filed::kProcessed);
    } else if (job.err == E_ABORT && job.stat != JS_FAILED) {
        // Aborted, not failed: it waits again. Tested before the failures,
        // since E_ABORT is negative too.
        job.stat = JS_WAITING;
        job.err = 0;
        m_items.SetState(entry, State::kWaiting);
    } else if (job.stat == JS_FAILED || job.err < 0) {
        job.stat = JS_FAILED;
        // Example: a failure with JOB_SKIPPED_BY_RULE goes to the skipped list, one with
        // E_OUTOFMEMORY to the bad list.
        m_items.File(entry, IsSkipCode(job.err) ? Filed::kSkipped : Filed::kBad);
    } else {
        job.stat = JS_DONE;
        m_items.File(entry, Filed::kProcessed);
    }
}

void CZelkQueueBase::MarkItemFailed(std::uint32_t id, HRESULT code)
{
    // Through EditOneItem, so the item's row is redrawn and the list it left is noted after the
    // locks are released.
    EditOneItem(id, [code](QueueItemTable& table, QueueItemTable::Entry& entry) {
        table.Fail(entry, code);
    });
}

bool CZelkQueueBase::RemoveItem(std::uint32_t id)
{
    bool removed = false;
    {
        DataLocks locks(*this);
        removed = m_items.Remove(id);
    }
    if (!removed)
        return false;
    // Every row below it, in view 0 and in its own list, moved up.
    m_changedRows.NoteAll();
    AfterChange();
    return true;
}

void CZelkQueueBase::ResetItem(std::uint32_t id)
{
    EditOneItem(id,
                [](QueueItemTable& table, QueueItemTable::Entry& entry) { table.Rescan(entry); });
}

// edit runs under the data locks; the list note, the row refresh and AfterChange follow only after
// they are released. An unknown id changes nothing, not even the captions.
void CZelkQueueBase::EditOneItem(
    std::uint32_t id, const std::function<void(QueueItemTable&, QueueItemTable::Entry&)>& edit)
{
    Filed left = Filed::kNone;
    {
        DataLocks locks(*this);
        QueueItemTable::Entry* entry = m_items.Find(id);
        if (!entry)
            return;
        const Filed before = entry->filed;
        edit(m_items, *entry);
        if (entry->filed != before)
            left = before;
    }
    NoteListLeft(left);
    RefreshItemRow(id);
    AfterChange();
}

void CZelkQueueBase::NoteListLeft(QueueItemTable::Filed list)
{
    // The Filed values double as the view indexes 1 to 3, which NoteView is given directly.
    static_assert(static_cast<int>(Filed::kProcessed) == 1 && static_cast<int>(Filed::kBad) == 2 &&
                  static_cast<int>(Filed::kSkipped) == 3);
    // The list's view lost a row in between.
    if (list != Filed::kNone)
        m_changedRows.NoteView(static_cast<int>(list));
}

void CZelkQueueBase::SetItemParsePending(std::uint32_t id, bool pending)
{
    DataLocks locks(*this);
    if (QueueItemTable::Entry* entry = m_items.Find(id))
        entry->job.parse_pending = pending ? 1 : 0;
}

// Only csQueue is taken. When the copy cannot be allocated the answer is false and holder is left
// as it was.
bool CZelkQueueBase::GetItemCopy(std::uint32_t id, std::unique_ptr<ZK_JOB>& holder)
{
    std::scoped_lock lock(csQueue);
    const QueueItemTable::Entry* entry = m_items.Find(id);
    if (!entry)
        return false;
    try {
        holder = std::make_unique<ZK_JOB>(entry->job.ToJob());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CZelkQueueBase::CopyIds(std::vector<std::uint32_t>& items,
                             std::vector<std::uint32_t>& deleted) const
{
    std::scoped_lock lock(csQueue);
    items = m_items.IdsInOrder();
    deleted = m_items.DeletedIds();
}

void CZelkQueueBase::CopyItems(const std::vector<std::uint32_t>& ids, std::size_t from,
                               std::size_t count, std::vector<ZK_JOB>& out)
{
    out.clear();
    std::scoped_lock lock(csQueue);
    // Example: with ten ids, from 8 and count 5 copy indexes 8 and 9 only; ids no longer in the
    // table are skipped, so out may be shorter than asked.
    for (std::size_t i = from; i < ids.size() && i < from + count; ++i) {
        if (const QueueItemTable::Entry* entry = m_items.Find(ids[i]))
            out.push_back(entry->job.ToJob());
    }
}

// For a saved queue being read back: an item saved in work comes back waiting, since no download
// works on it after the load.
std::uint32_t CZelkQueueBase::InsertLoadedItem(std::unique_ptr<ZK_JOB>& holder, int status)
{
    if (!holder)
        return 0;
    if (status == JS_IN_WORK) // nothing works on it any more
        status = JS_WAITING;
    ZK_JOB& job = *holder;
    // A saved id is kept; only an item without one gets its id from the url's checksum.
    const std::uint32_t checksum = job.id == 0 ? GetUrlId(job.url) : 0;
    if (job.id == 0 && checksum == 0)
        return 0;
    if (job.dom_id == 0)
        job.dom_id = GetDomainHash(job.url, 0);
    DataLocks locks(*this);
    if (job.id == 0)
        job.id = m_items.ChooseId(job.url, checksum);
    else if (m_items.Find(job.id) || m_items.IsDeleted(job.id))
        job.id = 0;
    if (job.id == 0)
        return 0;
    const bool failed = status == JS_FAILED || job.err < 0;
    job.stat = failed ? JS_FAILED : status;
    m_filters->CountDocument(job.dom_id);
    QueueItemTable::Entry& entry = m_items.Insert(job);
    holder.reset();
    // A failed item other than a redirect is filed skipped or bad, a done item processed, a
    // waiting item becomes takeable; a failed redirect is inserted but filed nowhere.
    if (failed && entry.job.err != JOB_REDIRECTED)
        m_items.File(entry, IsSkipCode(entry.job.err) ? Filed::kSkipped : Filed::kBad);
    else if (entry.job.stat == JS_DONE)
        m_items.File(entry, Filed::kProcessed);
    else if (entry.job.stat == JS_WAITING)
        m_items.SetState(entry, State::kWaiting);
    return entry.job.id;
}

bool CZelkQueueBase::InsertLoadedDeletedId(std::uint32_t id)
{
    DataLocks locks(*this);
    return m_items.AddDeleted(id);
}

void CZelkQueueBase::AfterLoad()
{
    m_changedRows.NoteAll();
    AfterChange();
}

bool CZelkQueueBase::GetItemCopyByRow(const VirtualListControl* control, int row,
                                      std::unique_ptr<ZK_JOB>& holder)
{
    std::scoped_lock lock(csQueue);
    const std::uint32_t id = m_items.IdAtRow(ViewOfControl(control), row);
    return id != 0 && GetItemCopy(id, holder);
}

// Only the fields listed are taken from the copy; the url and id stay as stored, and Reindex
// follows the change.
void CZelkQueueBase::UpdateItem(const ZK_JOB& copy)
{
    std::scoped_lock lock(csQueue);
    QueueItemTable::Entry* entry = m_items.Find(copy.id);
    if (!entry)
        return;
    QueueStoredJob& job = entry->job;
    job.cp = copy.cp;
    job.dom_dp = copy.dom_dp;
    job.deep = copy.deep;
    job.dom_id = copy.dom_id;
    job.dom = copy.dom;
    job.parent = copy.parent;
    job.sz = copy.sz;
    job.stat = copy.stat;
    job.i_lnk = copy.i_lnk;
    job.i_ulnk = copy.i_ulnk;
    job.i_res = copy.i_res;
    job.i_ures = copy.i_ures;
    job.err = copy.err;
    job.parse_pending = copy.parse_pending;
    m_items.Reindex(*entry);
}

void CZelkQueueBase::UpdateItemLanguage(const ZK_JOB& copy)
{
    std::scoped_lock lock(csQueue);
    if (QueueItemTable::Entry* entry = m_items.Find(copy.id))
        m_items.SetLanguage(*entry, copy.lang);
}

// Swaps the whole stored job for holder's and takes ownership; zero for a zero id, a null holder
// or an unknown id, leaving holder with the caller.
std::uint32_t CZelkQueueBase::ReplaceItem(std::uint32_t id, std::unique_ptr<ZK_JOB>& holder)
{
    if (id == 0 || !holder)
        return 0;
    std::scoped_lock lock(csQueue);
    QueueItemTable::Entry* entry = m_items.Find(id);
    if (!entry)
        return 0;
    m_items.Replace(*entry, *holder);
    m_items.Reindex(*entry);
    holder.reset();
    return id;
}

// Read without a lock, so the four counters may come from slightly different moments.
void CZelkQueueBase::GetCounters(int& waiting, int& all, int& skipped, int& bad) const
{
    waiting = m_items.Unprocessed();
    all = m_items.Count();
    skipped = m_items.SkippedCount();
    bad = m_items.BadCount();
}

// An empty url gives zero, which every caller here treats as a url with no id.
std::uint32_t CZelkQueueBase::GetUrlId(const std::wstring& url)
{
    return url.empty() ? 0 : Crc32OfText(url);
}

std::wstring CZelkQueueBase::GetProxyString(int proxyIndex)
{
    return proxyIndex < 0 ? std::wstring() : m_filters->ProxyString(proxyIndex);
}

bool CZelkQueueBase::CheckLinkFilters(const ZK_JOB* parent, ZK_JOB& link)
{
    return m_filters->CheckLink(parent, link);
}

// An empty url never counts as known.
bool CZelkQueueBase::IsKnownUrl(const std::wstring& url) const
{
    const std::uint32_t checksum = GetUrlId(url);
    return checksum != 0 && m_items.IsKnown(url, checksum);
}

bool CZelkQueueBase::IsHeldByQueueFilters(const ZK_JOB& item, int& value)
{
    return m_filters->IsHeld(item, value);
}

void CZelkQueueBase::RegisterWithQueueFilters(const ZK_JOB& item)
{
    m_filters->OnJobStarted(item);
}

void CZelkQueueBase::ReleaseFromQueueFilters(std::uint32_t id)
{
    m_filters->OnJobFinished(id);
}

void CZelkQueueBase::ProcessItemsByDomain(const std::wstring& url, int scope, int action,
                                          HRESULT code)
{
    RunBulkEdit([&](QueueMaintenance& edit) { return edit.ByDomain(url, scope, action, code); });
}

void CZelkQueueBase::ProcessSelectedItems(int action, const std::vector<int>& rows,
                                          const VirtualListControl* control, HRESULT code)
{
    const int view = ViewOfControl(control);
    if (rows.empty() || view < 0)
        return;
    RunBulkEdit([&](QueueMaintenance& edit) { return edit.Selected(action, rows, view, code); });
}

void CZelkQueueBase::ProcessItemsByError(int action, HRESULT code)
{
    RunBulkEdit([&](QueueMaintenance& edit) { return edit.ByError(action, code); });
}

void CZelkQueueBase::ProcessChildrenOfSelected(const std::vector<int>& rows,
                                               const VirtualListControl* control, HRESULT code)
{
    const int view = ViewOfControl(control);
    if (rows.empty() || view < 0)
        return;
    RunBulkEdit([&](QueueMaintenance& edit) { return edit.ChildrenOfSelected(rows, view, code); });
}

void CZelkQueueBase::ApplyIgnoreList()
{
    RunBulkEdit([](QueueMaintenance& edit) { return edit.ApplyIgnoreList(); });
}

void CZelkQueueBase::ApplyBlockList()
{
    RunBulkEdit([](QueueMaintenance& edit) { return edit.ApplyBlockList(); });
}

void CZelkQueueBase::RemoveWaitingItemsOfDomain(std::uint32_t domain)
{
    RunBulkEdit(
        [domain](QueueMaintenance& edit) { return edit.RemoveWaitingItemsOfDomain(domain); });
}

void CZelkQueueBase::AddDomainToIgnoreList(const std::wstring& url, int reasons)
{
    if (url.empty() || m_filters->IsIgnoredUrl(url))
        return;
    if (m_filters->AddToIgnoreList(url, 0, reasons))
        ApplyIgnoreList();
}

bool CZelkQueueBase::IgnoreDomain(std::uint32_t id, int reasons)
{
    // A copy first: the list's lock is never held while the queue's is taken.
    std::unique_ptr<ZK_JOB> item;
    if (!GetItemCopy(id, item) || !m_filters->AddToIgnoreList(item->url, item->dom_id, reasons))
        return false;
    ApplyIgnoreList();
    return true;
}

bool CZelkQueueBase::BlockDomain(std::uint32_t id, int reasons)
{
    std::unique_ptr<ZK_JOB> item;
    if (!GetItemCopy(id, item) || !m_filters->AddToBlockList(item->url, item->dom_id, reasons))
        return false;
    RemoveWaitingItemsOfDomain(item->dom_id);
    return true;
}

// A nonzero answer from edit means rows changed: every view is marked for redraw and the project
// is marked modified. AfterChange runs either way.
void CZelkQueueBase::RunBulkEdit(const std::function<int(QueueMaintenance&)>& edit)
{
    int changed = 0;
    {
        DataLocks locks(*this);
        QueueMaintenance maintenance(m_items, *m_filters);
        changed = edit(maintenance);
    }
    AfterChange();
    if (changed == 0)
        return;
    m_changedRows.NoteAll();
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);
}

void CZelkQueueBase::ReloadFilters()
{
    m_filters->Reload();
}

void CZelkQueueBase::SetExportFile(const std::wstring& file)
{
    std::scoped_lock lock(csQueue);
    m_exportFile = file;
}

std::wstring CZelkQueueBase::GetExportFile() const
{
    std::scoped_lock lock(csQueue);
    return m_exportFile;
}

void CZelkQueueBase::SetExportChecked(bool checked)
{
    std::scoped_lock lock(csQueue);
    m_exportChecked = checked;
}

bool CZelkQueueBase::IsExportChecked() const
{
    std::scoped_lock lock(csQueue);
    return m_exportChecked;
}

void CZelkQueueBase::BuildColumnSets()
{
    const std::vector<ZK_LV_HEADER> columns = QueueViewColumns();
    std::vector<ZK_LV_HEADER> exportColumns = QueueExportColumns();
    std::scoped_lock views(csLV);
    // Every view gets the same columns; the export set is held apart, so export flags never change
    // a view's columns.
    for (int index = 0; index < kMaxViews; ++index)
        *GetHeaders(index) = columns;
    m_exportColumns = std::move(exportColumns);
}

std::vector<ZK_LV_HEADER> CZelkQueueBase::GetColumns() const
{
    std::scoped_lock views(csLV);
    return m_exportColumns;
}

void CZelkQueueBase::SetColumnExported(int column, bool exported)
{
    std::scoped_lock views(csLV);
    // Out-of-range column numbers are ignored.
    if (column >= 0 && column < static_cast<int>(m_exportColumns.size()))
        m_exportColumns[static_cast<std::size_t>(column)].exportFlag = exported ? 1 : 0;
}

void CZelkQueueBase::LoadViewCaption(unsigned id, int index)
{
    SetViewCaption(QueueViewCaption(id), index);
}

// The view is checked under csLV, which is released before CopyRowItem takes csQueue, so this path
// never holds both locks together.
void CZelkQueueBase::GetItemText(ListItemRequest& request, int index)
{
    {
        std::scoped_lock views(csLV);
        if (!GetListCtrl(index) || !GetOwnerWindow(index))
            return;
    }
    ZK_JOB item;
    int image = 0;
    if (!CopyRowItem(index, request.row, item, image))
        return;
    if (request.wantText)
        request.text = FitQueueCellText(QueueCellText(item, request.column), request.textRoom);
    if (request.wantImage)
        request.image = image;
}

bool CZelkQueueBase::CopyRowItem(int view, int row, ZK_JOB& item, int& image)
{
    std::scoped_lock items(csQueue);
    // Rows at or past the item count are refused before any lookup.
    if (row < 0 || row >= m_items.Count())
        return false;
    const QueueItemTable::Entry* entry = m_items.Find(m_items.IdAtRow(view, row));
    if (!entry)
        return false;
    entry->job.CopyTo(item);
    // The image depends on whether the entry has a state at all and whether that state is in work.
    image = QueueRowImageOf(item, entry->state != State::kNone, entry->state == State::kInWork);
    return true;
}

void CZelkQueueBase::InitVirtualListView(int index)
{
    {
        std::scoped_lock views(csLV);
        VirtualListControl* control = GetListCtrl(index);
        if (!control || !GetOwnerWindow(index))
            return;
        control->SetSmallImages(LoadQueueRowImages());
        // The queue's widths are pixels, not shares of the control.
        int position = 0;
        for (const ZK_LV_HEADER& header : *GetHeaders(index))
            control->InsertColumn(position++, header.displayName, header.format, header.width);
        control->SetItemCount(m_items.Count());
    }
    UpdateAllCaptions();
}

COLORREF CZelkQueueBase::GetItemColor(int row, int index)
{
    std::scoped_lock items(csQueue);
    const QueueItemTable::Entry* entry = m_items.Find(m_items.IdAtRow(index, row));
    return entry ? GetRowColor(entry->job.ToJob()) : 0;
}

void CZelkQueueBase::UpdateViewCaption(int index)
{
    constexpr std::size_t kMaxCaption = 260;
    if (index < 0 || index >= QueueItemTable::kViewCount)
        return;
    std::scoped_lock views(csLV);
    VirtualListControl* control = GetListCtrl(index);
    if (!control || !GetOwnerWindow(index))
        return;
    const std::wstring caption = GetViewCaption(index);
    if (caption.empty())
        return;
    // Counters only: a caption may lag one change behind and catches up at the next.
    int rows = 0;
    std::wstring text = caption + L" : ";
    switch (index) {
    case 0:
        rows = m_items.Count();
        text += std::to_wstring(rows - m_items.Unprocessed()) + L" of " + std::to_wstring(rows);
        break;
    case 1:
        rows = m_items.ProcessedCount();
        break;
    case 2:
        rows = m_items.BadCount();
        break;
    default:
        rows = m_items.SkippedCount();
        break;
    }
    if (index != 0)
        text += std::to_wstring(rows);
    // Cut to 260 characters whatever the counts make the text.
    text.resize(std::min(text.size(), kMaxCaption));
    // Each view's item count follows its counter, so the virtual list asks only for rows that
    // exist.
    control->SetItemCount(rows);
    control->SetCaption(text);
}

int CZelkQueueBase::GetItemRow(std::uint32_t id, int view) const
{
    std::scoped_lock items(csQueue);
    return m_items.RowOf(id, view);
}

// Only views with both a control and an owner window are noted, one bit per view, so hidden views
// collect no row changes.
void CZelkQueueBase::RefreshItemRow(std::uint32_t id)
{
    unsigned views = 0;
    {
        std::scoped_lock lock(csLV);
        for (int view = 0; view < QueueChangedRows::kViews; ++view)
            if (GetListCtrl(view) && GetOwnerWindow(view))
                views |= 1u << view;
    }
    if (views != 0)
        m_changedRows.NoteItem(id, views);
}

// A true answer from Take is passed on with rows left empty. Otherwise the ids become sorted row
// numbers, and an id with no row in that view is dropped.
bool CZelkQueueBase::TakeChangedRows(int view, std::vector<int>& rows)
{
    rows.clear();
    std::vector<std::uint32_t> ids;
    if (m_changedRows.Take(view, ids))
        return true;
    {
        std::scoped_lock items(csQueue);
        for (std::uint32_t id : ids)
            if (const int row = m_items.RowOf(id, view); row >= 0)
                rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return false;
}

COLORREF CZelkQueueBase::GetRowColor(const ZK_JOB& item)
{
    return QueueRowColor(item);
}

std::wstring CZelkQueueBase::GetExportText(const ZK_JOB* item, int column)
{
    return QueueExportText(item, column);
}

COLORREF CZelkQueueBase::GetExportColor(const ZK_JOB& item)
{
    return QueueExportColor(item);
}

void CZelkQueueBase::UpdateAllCaptions()
{
    for (int index = 0; index < kMaxViews; ++index)
        UpdateViewCaption(index);
}

void CZelkQueueBase::AfterChange()
{
    UpdateAllCaptions();
    // Run, Pause and Stop follow whether anything waits or is in work, and a
    // run empties or refills the queue without changing a status word.
    if (m_items.TakeWorkChanged())
        theZelkStatus.ReflectGUIOnStatus();
}

// Answers -1 for a null or unknown control; the bulk-edit callers then do nothing.
int CZelkQueueBase::ViewOfControl(const VirtualListControl* control) const
{
    std::scoped_lock views(csLV);
    for (int index = 0; control && index < kMaxViews; ++index)
        if (GetListCtrl(index) == control)
            return index;
    return -1;
}

// Rows are copied under csQueue and their text and colour built after it is released. Example:
// first 90 and count 20 on 100 items copy rows 90 to 99 of view 0.
void CZelkQueueBase::CopyExportRows(int first, int count, const std::vector<int>& columns,
                                    std::vector<ExportRow>& out)
{
    out.clear();
    std::vector<ZK_JOB> items;
    {
        std::scoped_lock lock(csQueue);
        const int end = std::min(m_items.Count(), first + count);
        items.reserve(static_cast<std::size_t>(std::max(0, end - first)));
        for (int row = std::max(0, first); row < end; ++row)
            if (const QueueItemTable::Entry* entry = m_items.Find(m_items.IdAtRow(0, row)))
                items.push_back(entry->job.ToJob());
    }
    out.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        ExportRow& row = out[i];
        row.cells.reserve(columns.size());
        for (int column : columns)
            row.cells.push_back(GetExportText(&items[i], column));
        row.colour = GetExportColor(items[i]);
    }
}

namespace {

// Lets the shared exporters read the queue: columns from the export set, row count from the queue,
// rows through CopyExportRows.
class QueueExportTable : public ExportTable
{
public:
    explicit QueueExportTable(CZelkQueueBase& queue) : m_queue(queue) {}
    std::vector<ZK_LV_HEADER> Columns() const override { return m_queue.GetColumns(); }
    int RowCount() const override { return m_queue.GetCount(); }
    void CopyRows(int first, int count, const std::vector<int>& columns,
                  std::vector<ExportRow>& out) override
    {
        m_queue.CopyExportRows(first, count, columns, out);
    }
    bool IsResultStore() const override { return false; }

private:
    CZelkQueueBase& m_queue;
};

} // namespace

// The text, XML and Excel exports all read through this adapter, so they share one column set and
// the same row copy.
HRESULT CZelkQueueBase::ExportToText(const std::wstring& path, CSaveProgress* progress,
                                     const std::wstring& separator, const std::wstring& quote,
                                     const std::vector<int>& columns, unsigned flags)
{
    QueueExportTable table(*this);
    return ExportTableToText(table, path, progress, separator, quote, columns, flags);
}

HRESULT CZelkQueueBase::ExportToXml(const std::wstring& path, CSaveProgress* progress,
                                    const std::vector<int>& columns)
{
    QueueExportTable table(*this);
    return ExportTableToXml(table, path, progress, columns);
}

HRESULT CZelkQueueBase::ExportToExcel(CExcelApplication& workbook, const std::wstring& sheetName,
                                      CSaveProgress* progress, const std::vector<int>& columns)
{
    QueueExportTable table(*this);
    return ExportTableToExcel(table, workbook, sheetName, progress, columns);
}
