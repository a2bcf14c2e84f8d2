#pragma once
// The engine's one link queue: every URL a project will download, is
// downloading or has downloaded is one ZK_JOB in it. It decides which links
// may enter (job limit, duplicates, deleted links, block and ignore lists,
// queue-link rules), hands out the oldest waiting item that the scheduling
// filters let go, files each item by its outcome as processed, bad or
// skipped, and keeps the counts that views and monitor show.
//
// Ownership: the queue owns the stored items. Items enter by moving out of
// the caller's holder and leave only as copies the caller owns.
//
// Threads: called from every engine thread and the UI thread. Locks, always
// taken in this order (each is re-entrant for its holder):
//   csQueue -> m_cUnproc -> csLV
// csQueue guards the items, their lists and lookups; m_cUnproc the status
// map (waiting and in-work items); csLV the views' data. Every change of the
// status map holds csQueue first. Captions are refreshed after the queue's
// locks are released, under csLV alone; so is the status refresh (1325) asked
// for when the queue begins or ceases to hold work. The filters are called inside the
// queue's locks and take only their own. The counters (GetCount,
// GetWaitingCount, GetCounters) are atomics, read without a lock.
//
// Ids: the CRC-32 of the URL; when another URL already holds that id, the
// next free one. 0 is never an id.
#include "engine/QueueChangedRows.h"
#include "engine/QueueFilters.h"
#include "engine/QueueItemTable.h"
#include "engine/QueueLoadSwitches.h"
#include "engine/ZK_JOB.h"
#include "foundation/CSectionDebug.h"
#include "foundation/CZelkClassBase.h"
#include "foundation/CZelkVirtualLV.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CExcelApplication;
class CSaveProgress;
class CZipContainer;
class QueueMaintenance;
struct ExportRow;
namespace pugi {
class xml_node;
}

class CZelkQueueBase : public CZelkClassBase, public CZelkVirtualLV
{
public:
    static constexpr std::uint32_t kDefaultExpectedSize = 25000;
    // Phases of MarkItemStatus.
    static constexpr int kPhaseDownload = 1;
    static constexpr int kPhaseParse = 2;

    // filters null: the queue's own filters, as the settings set them.
    explicit CZelkQueueBase(std::unique_ptr<QueueFilters> filters = nullptr);
    ~CZelkQueueBase() override;

    using CZelkClassBase::Initialize;
    // A new project: remembers the expected size, then ClearQueue.
    void Initialize(std::uint32_t expectedSize);
    // Deletes every item, the deleted set included; resets the scheduling
    // filters and the document limit. The lists and rules of the filters stay.
    void ClearQueue();

    // Takes the item out of holder and returns its id, or 0 when refused (the
    // holder keeps it). initialState: 0 waiting, 1 already in work (a
    // redirect's continuation), 3 failed or skipped (by its err).
    std::uint32_t AddItem(std::unique_ptr<ZK_JOB>& holder, int initialState);
    // Marks the oldest waiting item that the scheduling filters let go as in
    // work, gives it its proxy index, and puts a copy into holder; its id, or
    // 0 when none.
    std::uint32_t GetNextAvailableItem(std::unique_ptr<ZK_JOB>& holder);
    // Files an item at the end of a phase (kPhaseDownload, kPhaseParse; 0
    // marks the document as waiting for parsing). Not finished: back to
    // waiting. Finished: processed, redirected, bad or skipped by status and
    // code; an aborted item (E_ABORT, not failed) waits again. Only stored
    // items are ever put back to waiting.
    void MarkItemStatus(std::uint32_t id, int phase, bool finished, bool redirected);
    // Fails a stored item that is neither in work nor done with code, filing
    // it as skipped (the two skip codes) or bad.
    void MarkItemFailed(std::uint32_t id, HRESULT code);
    // Deletes a stored item from every list; its URL can never enter again.
    bool RemoveItem(std::uint32_t id);
    // Prepares a stored item for a new download and puts it back to waiting.
    void ResetItem(std::uint32_t id);
    void SetItemParsePending(std::uint32_t id, bool pending);

    // A copy of the stored item; false for an unknown id or when no copy can
    // be made.
    bool GetItemCopy(std::uint32_t id, std::unique_ptr<ZK_JOB>& holder);
    // A copy of the item at row of the view showing control (views 0 to 3).
    bool GetItemCopyByRow(const VirtualListControl* control, int row,
                          std::unique_ptr<ZK_JOB>& holder);
    // Copies counts, depths, status, code, domain and parse flag of copy into
    // the stored item of copy.id (not retries, proxy index or texts).
    void UpdateItem(const ZK_JOB& copy);
    void UpdateItemLanguage(const ZK_JOB& copy);
    // The stored item of id becomes holder's item (taken out of holder);
    // returns id, or 0 when id is not stored.
    std::uint32_t ReplaceItem(std::uint32_t id, std::unique_ptr<ZK_JOB>& holder);

    int GetCount() const { return m_items.Count(); }
    // Items waiting or in work.
    int GetWaitingCount() const { return m_items.Unprocessed(); }
    void GetCounters(int& waiting, int& all, int& skipped, int& bad) const;

    // 0 for an empty text.
    static std::uint32_t GetUrlId(const std::wstring& url);

    // Empty for JOB_NO_PROXY and JOB_PROXY_MISSING; the slot fails an item
    // with the latter.
    std::wstring GetProxyString(int proxyIndex);
    // May a link found on parent's page (parent may be null) be offered to
    // AddItem? The parsers ask before they add.
    bool CheckLinkFilters(const ZK_JOB* parent, ZK_JOB& link);
    // Is url in the queue already, or deleted from it? AddItem refuses such a
    // link whatever the filters say, and most links a page holds are known:
    // the parsers ask this first and spare the filters. Takes none of the
    // queue's locks: the item table's URL index has a lock of its own that
    // every asker shares.
    bool IsKnownUrl(const std::wstring& url) const;
    bool IsHeldByQueueFilters(const ZK_JOB& item, int& value);
    void RegisterWithQueueFilters(const ZK_JOB& item);
    void ReleaseFromQueueFilters(std::uint32_t id);

    // Bulk edits: actions 1-9 as QueueMaintenance numbers them; code is the
    // code action 9 marks with (the skip commands pass 0x800C0503) or, by
    // error, the code of the group (0 every code). From the UI thread or the
    // core thread; views are told through the changed rows.
    // The items of url's host; scope 2: only the URLs that begin with url.
    void ProcessItemsByDomain(const std::wstring& url, int scope, int action, HRESULT code);
    // The items at rows of the view showing control; actions 1, 5, 9.
    void ProcessSelectedItems(int action, const std::vector<int>& rows,
                              const VirtualListControl* control, HRESULT code);
    void ProcessItemsByError(int action, HRESULT code);
    // The waiting items linked from the pages at rows of the view showing
    // control are marked with code (the skip of a selection's children).
    void ProcessChildrenOfSelected(const std::vector<int>& rows, const VirtualListControl* control,
                                   HRESULT code);

    // The domain lists applied to the waiting items: those of ignored domains
    // are skipped by rule, those of blocked domains (or of one domain key)
    // deleted. The core calls the first two when the lists change.
    void ApplyIgnoreList();
    void ApplyBlockList();
    void RemoveWaitingItemsOfDomain(std::uint32_t domain);
    // Additions to the lists, stored with the project when their reasons are
    // project reasons, and applied to the queue at once. The URL's whole host;
    // nothing when its domain is ignored already.
    void AddDomainToIgnoreList(const std::wstring& url, int reasons);
    // The host of a queue item; nothing for an unknown id, a search page or a
    // host listed already. True when it was listed.
    bool IgnoreDomain(std::uint32_t id, int reasons);
    bool BlockDomain(std::uint32_t id, int reasons);
    // Every filter reads its settings again (the start of a run).
    void ReloadFilters();

    // ---- The queue file ("Queue.data.xml", one element a line) ----
    // Any thread; nothing is dispatched, progress and cancel go through
    // progress (may be null). With zip the file is an entry of the archive,
    // else a plain file written through a temporary one.
    //
    // The writer saves the items and deleted ids present when it starts: the
    // ids are copied at once, the items in batches, each under the data
    // locks, so a running crawl waits for one batch at most. False when a
    // write fails or the save is cancelled.
    bool SaveQueue(const std::wstring& name, CSaveProgress* progress, CZipContainer* zip);
    // Adds the file's items and deleted ids as switches say. An item saved in
    // work comes back waiting. False when the file or entry does not open,
    // a read fails or it holds no queue; lines that do not parse are skipped.
    bool LoadQueue(const std::wstring& name, CSaveProgress* progress, CZipContainer* zip,
                   const QueueLoadSwitches& switches);
    // The item's attributes in the file's order, written to node (storing)
    // or read from it.
    static void ExchangeItem(ZK_JOB& item, const pugi::xml_node& node, bool storing);
    // Enters a read item as status (0 waiting, 2 done, 3 failed; a negative
    // code is failed too) says, filed in its list; its id, or 0 when the id
    // is held or deleted already (the holder keeps the item then).
    std::uint32_t InsertLoadedItem(std::unique_ptr<ZK_JOB>& holder, int status);
    // A deleted id from a file: false when it is stored or deleted already.
    bool InsertLoadedDeletedId(std::uint32_t id);
    // For the writer: every item's id in order of entry and the deleted ids.
    void CopyIds(std::vector<std::uint32_t>& items, std::vector<std::uint32_t>& deleted) const;
    // Copies of the items of ids[from, from + count) still stored.
    void CopyItems(const std::vector<std::uint32_t>& ids, std::size_t from, std::size_t count,
                   std::vector<ZK_JOB>& out);
    // After a load: views, captions and the status refresh.
    void AfterLoad();

    void SetExportFile(const std::wstring& file);
    std::wstring GetExportFile() const;
    void SetExportChecked(bool checked);
    bool IsExportChecked() const;

    // ---- Views: 0 all items, 1 processed, 2 bad, 3 skipped ----
    // UI thread. Cells are filled from a copy of the item taken under csQueue
    // alone and held only for that copy; the texts are made with no lock
    // held. csQueue is never held across a download or a parse, so drawing
    // waits at most for one queue operation.

    // Gives every view the queue's columns and sets the export columns, in
    // the string table's language; the shell calls it once at start-up,
    // after the language is chosen.
    void BuildColumnSets();
    // A copy of the export columns with their export flags, and the flag of
    // one of them (the export dialog).
    std::vector<ZK_LV_HEADER> GetColumns() const;
    void SetColumnExported(int column, bool exported);

    // The caption of a view; the queue's caption ids fall back to English.
    void LoadViewCaption(unsigned id, int index) override;
    void GetItemText(ListItemRequest& request, int index) override;
    // Row images, the view's columns (widths in pixels) and the row count,
    // then every attached view's caption.
    void InitVirtualListView(int index) override;
    COLORREF GetItemColor(int row, int index) override;
    // Hands the view's row count and its caption with counts to its control.
    void UpdateViewCaption(int index);
    // The item's row in a view, -1 when the view does not show it.
    int GetItemRow(std::uint32_t id, int view) const;
    // Notes that the item's rows in the attached views are to be redrawn;
    // any thread, never waits for the UI.
    void RefreshItemRow(std::uint32_t id);
    // For the views' timer (every 500 ms, UI thread), per attached view:
    // takes what changed in the view since the last call. True: redraw every
    // row. False: rows holds the rows to redraw, ascending and distinct, each
    // found by id in O(log n), after deletions too; items the view no longer
    // shows are left out. Takes csQueue for the lookups only.
    bool TakeChangedRows(int view, std::vector<int>& rows);
    static COLORREF GetRowColor(const ZK_JOB& item);

    // The queue's exports: the text of an export column (QueueExportColumn)
    // and the colour of an item's row.
    static std::wstring GetExportText(const ZK_JOB* item, int column);
    static COLORREF GetExportColor(const ZK_JOB& item);
    // The export rows at positions first .. first + count - 1 of the
    // all-items list: copies taken under csQueue, held for the copy alone;
    // texts and colours made after it is released.
    void CopyExportRows(int first, int count, const std::vector<int>& columns,
                        std::vector<ExportRow>& out);

    // The queue's exports (any thread; the caller waits): the export
    // columns given by columns, to a text or XML file, or to sheets of
    // workbook named sheetName. S_OK, or E_FAIL on any failure or cancel;
    // a file that fails is never left half-written.
    HRESULT ExportToText(const std::wstring& path, CSaveProgress* progress,
                         const std::wstring& separator, const std::wstring& quote,
                         const std::vector<int>& columns, unsigned flags);
    HRESULT ExportToXml(const std::wstring& path, CSaveProgress* progress,
                        const std::vector<int>& columns);
    HRESULT ExportToExcel(CExcelApplication& workbook, const std::wstring& sheetName,
                          CSaveProgress* progress, const std::vector<int>& columns);

private:
    // The queue's two data locks in their order.
    struct DataLocks
    {
        explicit DataLocks(const CZelkQueueBase& queue)
            : items(queue.csQueue), status(queue.m_cUnproc)
        {
        }
        std::scoped_lock<CSectionDebug> items;
        std::scoped_lock<CSectionDebug> status;
    };

    // AddItem's steps under the locks; 0 when refused. checksum is
    // GetUrlId(job.url) and job.dom_id is set; limit the project's item limit
    // while one is set.
    std::uint32_t Admit(ZK_JOB& job, std::uint32_t checksum, std::optional<int> limit,
                        int initialState, bool& limitReached);
    // The queue-link rule for a found link; false when it refuses the link.
    bool ApplyLinkRule(ZK_JOB& job, int& initialState);
    void FileFinished(QueueItemTable::Entry& entry, int phase, bool redirected);
    // One stored item edited under the data locks; then its views are told.
    void EditOneItem(std::uint32_t id,
                     const std::function<void(QueueItemTable&, QueueItemTable::Entry&)>& edit);
    // An item left list (kNone: none): the rows of its view below it moved.
    void NoteListLeft(QueueItemTable::Filed list);
    // Runs one bulk edit under the data locks; then captions, changed rows
    // and, when items changed, the project's modified flag.
    void RunBulkEdit(const std::function<int(QueueMaintenance&)>& edit);
    void UpdateAllCaptions();
    // After a change, outside the locks: the captions, and a status refresh
    // (1325) when the queue began or ceased to hold items waiting or in work.
    void AfterChange();
    int ViewOfControl(const VirtualListControl* control) const;
    // A copy of the item at row of view and its row image; false for none.
    bool CopyRowItem(int view, int row, ZK_JOB& item, int& image);

    mutable CSectionDebug m_cUnproc{L"CZelkQueueBase::m_cUnproc"};
    std::unique_ptr<QueueFilters> m_filters;
    QueueItemTable m_items;
    QueueChangedRows m_changedRows;
    std::uint32_t m_expectedSize = kDefaultExpectedSize;
    std::vector<ZK_LV_HEADER> m_exportColumns; // under csLV
    std::wstring m_exportFile;
    bool m_exportChecked = false;
};
