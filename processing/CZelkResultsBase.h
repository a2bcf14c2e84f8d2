#pragma once
// The result store of one result type ("<alias>.Result" in the registry):
// rows of field texts in the order they were found, one row per distinct
// result. The key formula decides what is distinct: rows are told apart by
// its normalised text, and its CRC-32 is kept as the row's key. New results
// pass the store's result filters and its script filter. The store is also
// the data source of its list views (view 0 is the result window).
//
// Threads: parsing workers add results at once while the UI thread draws and
// removes rows; every operation takes the store's locks itself, and readers
// get copies. Lock order: csQueue (the rows, the formula, the filters, the
// script filter), then m_rowsLock, then csLV (the views). Calls into other
// parts of the engine (queue, monitor, status, scripts, settings) are made
// with none held.
//
// The registry owns a store; it is deleted through Release. The formula and
// the filters belong to the registry too, unless ClearFilters deletes them.
#include "filters/CZelkFilterBase.h"
#include "foundation/CZelkClassBase.h"
#include "foundation/CZelkVirtualLV.h"
#include "processing/CZelkFormulaBase.h"
#include "processing/ResultPages.h"
#include "processing/ResultRow.h"
#include "processing/ResultRowTable.h"

#include "platform/Types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

class CExcelApplication;
class CSaveProgress;
class CZipContainer;
struct ExportRow;

class CZelkResultsBase : public CZelkClassBase, public CZelkVirtualLV
{
public:
    // Operations of the bulk commands; others change nothing.
    static constexpr int kRemove = 1;
    static constexpr int kScanAgain = 5;

    CZelkResultsBase(std::wstring name, int fieldCount);

    // Layout: the number of fields and the index of the "isurl" field (the
    // page link; -1 none). Refused (false) while the store holds rows, so no
    // row is read by a layout it was not built for.
    bool SetFieldCount(int count);
    bool SetLinkField(int index);
    int GetFieldCount() const;
    int GetLinkField() const;

    // Stores a new result unless it has no key, is already held, or a filter
    // or the script filter refuses it. fields: one text per field (missing
    // ones read as empty); pageId: the queue item of the page; document: the
    // text the result was found in, null when there is none (then no script
    // runs). The row's key, or 0 when nothing was stored. Parsing workers.
    std::uint32_t AddResult(const ResultFields& fields, std::uint32_t pageId,
                            const std::wstring* document, const std::wstring& url);
    // Removes the first row with that key; true when one went. With refresh
    // the views are told.
    bool RemoveResult(std::uint32_t key, bool refresh);
    void RemoveAll();

    int GetRowCount() const;
    // A copy of the row at that position; none outside 0 .. count - 1.
    std::optional<ResultRow> GetRow(int index) const;
    // A copy of the queue item of the row's page; null without a link field,
    // page id or queue item.
    std::unique_ptr<ZK_JOB> GetRowJob(int index);

    // The bulk commands of the result views (UI thread). Row indexes are
    // positions; unknown ones are passed over. RemoveRows deletes those rows
    // (kRemove) or sends their pages back to the queue to be scanned again
    // (kScanAgain; the rows stay). The others (kRemove only) delete every row
    // found on the same pages, on the same domains, or on pages whose URL
    // begins with the prefix (case-insensitive), and lower each page's count
    // of added results by its removed rows.
    void RemoveRows(const std::vector<int>& rows, int operation);
    void RemoveByPages(const std::vector<int>& rows, int operation);
    void RemoveByDomains(const std::vector<int>& rows, int operation);
    void RemoveBySubfolder(const std::wstring& urlPrefix, int operation);

    // The formula is the registry's; null sets none (nothing is stored then).
    void SetFormula(CZelkFormulaBase* formula);
    void ClearFormula() { SetFormula(nullptr); }
    CZelkFormulaBase* GetFormula() const;

    // False for null or when a filter of that name is attached already.
    bool AddFilter(CZelkFilterBase* filter);
    // With deleteFilters the filters are released, else only detached.
    void ClearFilters(bool deleteFilters);

    // The script every new result must pass; an empty text switches it off.
    void SetJScriptFilter(const std::wstring& script);
    bool IsJScriptFilterOn() const;

    void SetExportFile(const std::wstring& file);
    std::wstring GetExportFile() const;
    bool IsExportChecked() const;
    void SetExportChecked(bool checked);
    // A copy of the view's column headers (view 0: the store's fields with
    // their export flags), and the export flag of one of view 0's columns.
    std::vector<ZK_LV_HEADER> GetFields(int view);
    void SetFieldExported(int column, bool exported);
    // The caption of view 0 (the result type's "window" text).
    std::wstring GetCaption() const;

    // The export rows at positions first .. first + count - 1: the texts of
    // the columns (fields) given, copied under csQueue alone; the link
    // field's cell is the URL of the row's page, asked of the queue after
    // the lock is released.
    void CopyExportRows(int first, int count, const std::vector<int>& columns,
                        std::vector<ExportRow>& out);

    // The store's exports (any thread; the caller waits): the fields given
    // by columns, to a text or XML file, or to sheets of workbook named
    // sheetName. S_OK, or E_FAIL on any failure or cancel; a file that fails
    // is never left half-written.
    HRESULT ExportText(const std::wstring& path, CSaveProgress* progress,
                       const std::wstring& separator, const std::wstring& quote,
                       const std::vector<int>& columns, unsigned flags);
    HRESULT ExportXml(const std::wstring& path, CSaveProgress* progress,
                      const std::vector<int>& columns);
    HRESULT ExportExcel(CExcelApplication& workbook, const std::wstring& sheetName,
                        CSaveProgress* progress, const std::vector<int>& columns);

    // ---- The results file ("<store>.data.xml", one row a line) ----
    // Any thread; nothing is dispatched, progress and cancel go through
    // progress (may be null). With zip the file is an entry of the archive
    // (the file-name part of name), else a plain file written through a
    // temporary one.
    //
    // SaveXml writes the rows present when it starts, copied in batches under
    // the store's lock: S_OK, or E_FAIL when a write failed or it was
    // cancelled. LoadXml empties the store and reads the rows back with their
    // keys as saved, passing neither formula nor filters (the formula only
    // indexes them, so later results are told apart from them); E_FAIL when
    // the source does not open or a read fails. Lines that do not parse are
    // passed over.
    HRESULT SaveXml(const std::wstring& name, CSaveProgress* progress, CZipContainer* zip);
    HRESULT LoadXml(const std::wstring& name, CSaveProgress* progress, CZipContainer* zip);
    // Copies of the rows at positions from .. from + count - 1 that exist.
    void CopyRows(int from, int count, std::vector<ResultRow>& out) const;
    // Stores read rows as they are, unless their identity is held; then the
    // title, and the monitor hears of each stored row.
    void AddLoadedRows(const std::vector<ResultRow>& rows);

    // Views: cells from the rows (the link field's column shows the URL of
    // the row's page), columns plus the title, and the title "(rows) caption"
    // with the row count.
    void GetItemText(ListItemRequest& request, int view) override;
    void InitVirtualListView(int view) override;
    void UpdateTitle(int view);

protected:
    ~CZelkResultsBase() override;

private:
    std::uint32_t StoreRow(const ResultRowTable::Identity& identity, std::uint32_t key,
                           const ResultFields& fields, std::uint32_t pageId);
    ResultRow BuildRow(std::uint32_t key, const ResultFields& fields, std::uint32_t pageId) const;
    // True when the result is to be stored.
    bool PassesScriptFilter(const std::wstring& script, const ResultFields& fields,
                            const std::wstring& document, const std::wstring& url);
    void DisableFailedScript(const std::wstring& errorText);

    // Removes the rows the predicate chooses; one page id (0 for none) per
    // removed row.
    std::vector<std::uint32_t>
    RemoveWhere(const std::function<bool(int position, std::uint32_t pageId)>& remove);
    std::vector<std::uint32_t> RemoveRowsOfPages(const PageSet& pages);
    // The page ids of those rows, and of all rows; without 0.
    PageSet PagesOfRows(const std::vector<int>& rows) const;
    PageSet AllPages() const;
    // The bulk commands' common end: views refreshed, pages' counts lowered
    // (lowerPageCounts), status and monitor told of each removed row.
    void FinishRemoval(const std::vector<std::uint32_t>& removedPages, bool lowerPageCounts,
                       bool changed);
    void RefreshViews();

    int m_linkField = -1;
    int m_fieldCount = 0;
    std::vector<CZelkFilterBase*> m_filters;
    // Read by the parsing workers without the store's lock.
    std::atomic<CZelkFormulaBase*> m_formula = nullptr;
    ResultRowTable m_rows;
    // m_rows changes under csQueue and this lock (exclusive), so it may be
    // read under either: AddResult tells repeats under this one shared.
    mutable std::shared_mutex m_rowsLock;
    std::wstring m_exportFile;
    bool m_exportChecked = false;
    std::wstring m_script;
    bool m_scriptOn = false;
};
