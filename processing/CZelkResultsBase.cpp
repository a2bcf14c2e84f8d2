/*
 * Implements the result store. AddResult makes a result's key text through the formula, turns away
 * repeats under the shared rows lock, runs the filters and script filter with no lock held, and
 * then StoreRow inserts under csQueue and m_rowsLock, checking again for a twin. The bulk commands
 * gather page ids under csQueue, delete through RemoveWhere and end in FinishRemoval, which
 * refreshes the views, lowers per-page counts and tells status and monitor. View and export
 * readers copy texts under csQueue and look up page URLs only after it is released. The exports go
 * through a local ExportTable adapter over the store.
 */
#include "processing/CZelkResultsBase.h"

#include "engine/CZelkStatus.h"
#include "foundation/Checksums.h"
#include "foundation/FormatStringText.h"
#include "foundation/ListItemRequest.h"
#include "foundation/StringResources.h"
#include "foundation/VirtualListControl.h"
#include "processing/JScriptFilterSettings.h"
#include "processing/ResultPages.h"
#include "processing/ResultStoreServices.h"
#include "processing/export/ExportRows.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

// Resource id and default text given to LoadStringOr for the message added after a script filter's
// error text.
constexpr unsigned kScriptDisabledText = 244;
constexpr wchar_t kScriptDisabledDefault[] =
    L"\r\nActiveScript disabled for result type: %s\r\nProject execution was been aborted.";

// Only the one placeholder the text is known to hold is filled in.
std::wstring ScriptDisabledText(const std::wstring& storeName)
{
    // storeName fills the text's %s.
    return FormatStringText(LoadStringOr(kScriptDisabledText, kScriptDisabledDefault), {storeName});
}

} // namespace

// A negative field count is stored as 0.
CZelkResultsBase::CZelkResultsBase(std::wstring name, int fieldCount)
    : CZelkClassBase(std::move(name)), m_fieldCount(std::max(0, fieldCount))
{
}

CZelkResultsBase::~CZelkResultsBase()
{
    UnlinkAllRecords();
}

bool CZelkResultsBase::SetFieldCount(int count)
{
    std::scoped_lock lock(csQueue);
    // While rows exist, only the current value is accepted: a store holding 3 rows with 4 fields
    // returns true for SetFieldCount(4) and false for SetFieldCount(5).
    if (count < 0 || (m_rows.Count() > 0 && count != m_fieldCount))
        return false;
    m_fieldCount = count;
    return true;
}

bool CZelkResultsBase::SetLinkField(int index)
{
    std::scoped_lock lock(csQueue);
    // -1 means no link field, so any value below -1 is refused.
    if (index < -1 || (m_rows.Count() > 0 && index != m_linkField))
        return false;
    m_linkField = index;
    return true;
}

int CZelkResultsBase::GetFieldCount() const
{
    std::scoped_lock lock(csQueue);
    return m_fieldCount;
}

int CZelkResultsBase::GetLinkField() const
{
    std::scoped_lock lock(csQueue);
    return m_linkField;
}

std::uint32_t CZelkResultsBase::AddResult(const ResultFields& fields, std::uint32_t pageId,
                                          const std::wstring* document, const std::wstring& url)
{
    // The key text, its look-up form and its checksum are made before the
    // store's lock is taken: most results are repeats, and the lock is then
    // held for the look-up alone. (The formula, like the filters below, is
    // the registry's and is only replaced while no parse runs.)
    const CZelkFormulaBase* formula = m_formula.load(std::memory_order_acquire);
    // Without a formula no result can be keyed, so nothing is stored.
    if (!formula)
        return 0;
    const std::wstring identity = formula->KeyText(fields);
    if (identity.empty())
        return 0; // no key
    // The look-up form is made here, outside every lock, so the locked sections below only
    // compare.
    const ResultRowTable::Identity lookup = ResultRowTable::MakeIdentity(identity);
    std::wstring script;
    std::vector<CZelkFilterBase*> filters;
    int linkField = -1;
    {
        // Repeats are told under the rows' reader lock alone, so parsing
        // workers do not queue on each other for them.
        std::shared_lock rowsLock(m_rowsLock);
        // A result already held is dropped here, before any filter or script runs.
        if (m_rows.Contains(lookup))
            return 0;
    }
    {
        std::scoped_lock lock(csQueue);
        // Copies taken under csQueue let the filters run after the lock is released. The script is
        // copied only with a document and the script filter on, so with a null document no script
        // runs.
        filters = m_filters;
        linkField = m_linkField;
        if (document && m_scriptOn)
            script = m_script;
    }
    // Summed only for a result the store does not hold yet.
    const std::uint32_t key = Crc32OfText(identity);
    // 0 is the return for nothing stored, so a result whose checksum is 0 cannot be stored.
    if (key == 0)
        return 0;
    // Filters and a script run without the store's lock: a filter's action
    // may take the queue's lock, and a script may take long, holding up other
    // results of this type. StoreRow checks again for a twin.
    for (CZelkFilterBase* filter : filters) {
        // Filters run in the order they were attached; the first refusal ends the check.
        if (filter->RejectResult(pageId, fields, linkField))
            return 0;
    }
    if (!script.empty() && !PassesScriptFilter(script, fields, *document, url))
        return 0;
    // Reached only when every filter and the script filter passed.
    return StoreRow(lookup, key, fields, pageId);
}

std::uint32_t CZelkResultsBase::StoreRow(const ResultRowTable::Identity& identity,
                                         std::uint32_t key, const ResultFields& fields,
                                         std::uint32_t pageId)
{
    {
        // Both locks are taken in the documented order, csQueue first. Add refuses a twin stored
        // by another worker since the repeat check, and 0 is returned then.
        std::scoped_lock lock(csQueue);
        std::scoped_lock rowsLock(m_rowsLock);
        if (!m_rows.Add(identity, BuildRow(key, fields, pageId)))
            return 0;
        // Updating the title here keeps the row count shown in step with the insert.
        UpdateTitle(0);
    }
    // Status and monitor are told after the locks are released, as the lock rules require.
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED | CZelkStatus::PJS_DATA_ADDED, false);
    GetResultStoreServices().OnResultAdded();
    return key;
}

ResultRow CZelkResultsBase::BuildRow(std::uint32_t key, const ResultFields& fields,
                                     std::uint32_t pageId) const
{
    ResultRow row;
    row.key = key;
    // The row always has exactly m_fieldCount fields; the link field's slot stays empty, because
    // the page id stands for it.
    row.fields.resize(static_cast<std::size_t>(m_fieldCount));
    for (int i = 0; i < m_fieldCount; ++i) {
        if (i != m_linkField)
            row.fields[static_cast<std::size_t>(i)] = FieldText(fields, i);
    }
    // The page id is kept only when the type has a link field.
    if (m_linkField >= 0)
        row.pageId = pageId;
    return row;
}

bool CZelkResultsBase::PassesScriptFilter(const std::wstring& script, const ResultFields& fields,
                                          const std::wstring& document, const std::wstring& url)
{
    const auto verdict = GetResultStoreServices().RunScriptFilter(script, fields, document, url);
    // When the script ran, its verdict decides.
    if (verdict.succeeded)
        return verdict.approved;
    // A failed script is switched off for this store, so later results skip it.
    DisableFailedScript(verdict.errorText);
    // Without an error text the result is kept as if there were no filter.
    return verdict.errorText.empty();
}

void CZelkResultsBase::DisableFailedScript(const std::wstring& errorText)
{
    {
        std::scoped_lock lock(csQueue);
        if (!m_scriptOn)
            return; // another worker met the failure first and reported it
        // The flag is cleared under the lock, so only the first worker to meet the failure goes on
        // to report it.
        m_scriptOn = false;
    }
    // Switching the script off by store name happens outside the lock.
    DisableJScriptFilter(GetName());
    // The message is the error text followed by the filled-in notice.
    if (!errorText.empty())
        GetResultStoreServices().OnScriptFilterFailed(errorText + ScriptDisabledText(GetName()));
}

bool CZelkResultsBase::RemoveResult(std::uint32_t key, bool refresh)
{
    std::scoped_lock lock(csQueue);
    std::scoped_lock rowsLock(m_rowsLock);
    // Only the first row with that key goes; later rows with the same key stay.
    const bool removed = m_rows.RemoveFirstWithKey(key);
    // The views are refreshed only when a row went and the caller asked for it.
    if (removed && refresh)
        RefreshViews();
    return removed;
}

void CZelkResultsBase::RemoveAll()
{
    std::scoped_lock lock(csQueue);
    std::scoped_lock rowsLock(m_rowsLock);
    // Emptying the rows also brings the title's count down to 0.
    m_rows.Clear();
    UpdateTitle(0);
}

int CZelkResultsBase::GetRowCount() const
{
    std::scoped_lock lock(csQueue);
    return m_rows.Count();
}

std::optional<ResultRow> CZelkResultsBase::GetRow(int index) const
{
    std::scoped_lock lock(csQueue);
    return m_rows.Row(index);
}

void CZelkResultsBase::CopyRows(int from, int count, std::vector<ResultRow>& out) const
{
    out.clear();
    std::scoped_lock lock(csQueue);
    // The range is clipped to the rows held: from -2 with count 5 copies positions 0 to 2 if they
    // exist.
    for (int i = std::max(from, 0); i < from + count && i < m_rows.Count(); ++i) {
        // A position the table cannot give is skipped, so out may hold fewer rows than asked.
        if (std::optional<ResultRow> row = m_rows.Row(i))
            out.push_back(std::move(*row));
    }
}

void CZelkResultsBase::AddLoadedRows(const std::vector<ResultRow>& rows)
{
    int added = 0;
    {
        std::scoped_lock lock(csQueue);
        std::scoped_lock rowsLock(m_rowsLock);
        // Loaded rows pass no filter; the formula, which may be null, only gives their identities.
        const CZelkFormulaBase* formula = GetFormula();
        for (const ResultRow& row : rows) {
            std::wstring identity = formula ? formula->KeyText(row.fields) : std::wstring();
            // For example, a row with key 1234 gets the identity "#1234".
            if (identity.empty()) // no formula to tell rows apart: their keys do
                identity = L"#" + std::to_wstring(row.key);
            // A row whose identity is already held, among the held rows or earlier in this batch,
            // is skipped and not counted.
            if (m_rows.Add(identity, row))
                ++added;
        }
        UpdateTitle(0);
    }
    // The monitor hears once for each row actually stored, after the locks are released.
    for (int i = 0; i < added; ++i)
        GetResultStoreServices().OnResultAdded();
}

std::unique_ptr<ZK_JOB> CZelkResultsBase::GetRowJob(int index)
{
    std::uint32_t page = 0;
    {
        std::scoped_lock lock(csQueue);
        // Without a link field rows keep no page, so there is no job to copy.
        if (m_linkField < 0)
            return nullptr;
        page = m_rows.PageId(index);
    }
    // Page id 0 means the row has no page.
    return page ? GetResultStoreServices().GetItemCopy(page) : nullptr;
}

void CZelkResultsBase::RemoveRows(const std::vector<int>& rows, int operation)
{
    if (operation == kRemove) {
        // Positions are gathered into a set, so a position given twice removes one row.
        const std::unordered_set<int> chosen(rows.begin(), rows.end());
        const auto removed =
            RemoveWhere([&](int position, std::uint32_t) { return chosen.contains(position); });
        // Plain row removal leaves the pages' counts of added results as they are.
        FinishRemoval(removed, false, !removed.empty());
    } else if (operation == kScanAgain) {
        bool sent = false;
        // The call comes before the ||, so every page is sent even after one send has succeeded;
        // sent is true if any send succeeded.
        for (std::uint32_t page : PagesOfRows(rows))
            sent = SendPageBack(page) || sent;
        // No rows are removed; the project is marked modified only when a page was sent.
        FinishRemoval({}, false, sent);
    }
}

void CZelkResultsBase::RemoveByPages(const std::vector<int>& rows, int operation)
{
    // Only kRemove does anything here; other operations are ignored.
    if (operation != kRemove)
        return;
    const auto removed = RemoveRowsOfPages(PagesOfRows(rows));
    FinishRemoval(removed, true, !removed.empty());
}

void CZelkResultsBase::RemoveByDomains(const std::vector<int>& rows, int operation)
{
    if (operation != kRemove)
        return;
    // The chosen rows' pages give the domains, and every page held by the store is matched against
    // them.
    const auto removed = RemoveRowsOfPages(PagesOnSameDomains(AllPages(), PagesOfRows(rows)));
    FinishRemoval(removed, true, !removed.empty());
}

void CZelkResultsBase::RemoveBySubfolder(const std::wstring& urlPrefix, int operation)
{
    // An empty prefix removes nothing.
    if (operation != kRemove || urlPrefix.empty())
        return;
    const auto removed = RemoveRowsOfPages(PagesUnderPrefix(AllPages(), urlPrefix));
    FinishRemoval(removed, true, !removed.empty());
}

std::vector<std::uint32_t>
CZelkResultsBase::RemoveWhere(const std::function<bool(int position, std::uint32_t pageId)>& remove)
{
    std::vector<std::uint32_t> removedPages;
    std::scoped_lock lock(csQueue);
    std::scoped_lock rowsLock(m_rowsLock);
    // The removed rows' page ids are recorded in removal order, 0 included, and FinishRemoval
    // counts from them.
    m_rows.RemoveIf([&](int position, std::uint32_t pageId) {
        if (!remove(position, pageId))
            return false;
        removedPages.push_back(pageId);
        return true;
    });
    return removedPages;
}

std::vector<std::uint32_t> CZelkResultsBase::RemoveRowsOfPages(const PageSet& pages)
{
    // An empty set returns at once, without taking any lock.
    if (pages.empty())
        return {};
    return RemoveWhere([&](int, std::uint32_t pageId) { return pages.contains(pageId); });
}

PageSet CZelkResultsBase::PagesOfRows(const std::vector<int>& rows) const
{
    PageSet pages;
    std::scoped_lock lock(csQueue);
    for (int index : rows) {
        // A position whose page id is 0 adds nothing.
        if (const std::uint32_t page = m_rows.PageId(index))
            pages.insert(page);
    }
    return pages;
}

PageSet CZelkResultsBase::AllPages() const
{
    PageSet pages;
    std::scoped_lock lock(csQueue);
    for (int index = 0; index < m_rows.Count(); ++index) {
        if (const std::uint32_t page = m_rows.PageId(index))
            pages.insert(page);
    }
    return pages;
}

void CZelkResultsBase::FinishRemoval(const std::vector<std::uint32_t>& removedPages,
                                     bool lowerPageCounts, bool changed)
{
    RefreshViews();
    if (lowerPageCounts) {
        // Removed rows are counted per page: page ids 7, 7, 9 and 0 give 7 twice and 9 once, and
        // the 0 is skipped.
        std::unordered_map<std::uint32_t, int> perPage;
        for (std::uint32_t page : removedPages) {
            if (page)
                ++perPage[page];
        }
        LowerAddedResults(perPage);
    }
    // Only a real change marks the project modified.
    if (changed)
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);
    auto& services = GetResultStoreServices();
    // The monitor hears once for each removed row, rows without a page included.
    for (std::size_t i = 0; i < removedPages.size(); ++i)
        services.OnResultRemoved();
}

void CZelkResultsBase::SetFormula(CZelkFormulaBase* formula)
{
    // The release store pairs with AddResult's acquire load, so a worker that sees the new formula
    // sees it fully set up.
    m_formula.store(formula, std::memory_order_release);
}

CZelkFormulaBase* CZelkResultsBase::GetFormula() const
{
    return m_formula.load(std::memory_order_acquire);
}

bool CZelkResultsBase::AddFilter(CZelkFilterBase* filter)
{
    if (!filter)
        return false;
    std::scoped_lock lock(csQueue);
    // Names are unique per store; a different filter object with a name already attached is
    // refused.
    for (const CZelkFilterBase* attached : m_filters) {
        if (attached->GetName() == filter->GetName())
            return false;
    }
    m_filters.push_back(filter);
    return true;
}

void CZelkResultsBase::ClearFilters(bool deleteFilters)
{
    std::vector<CZelkFilterBase*> detached;
    {
        std::scoped_lock lock(csQueue);
        // The list is swapped out under the lock; releasing the filters then happens with no lock
        // held.
        detached.swap(m_filters);
    }
    if (deleteFilters) {
        for (CZelkFilterBase* filter : detached)
            filter->Release();
    }
}

void CZelkResultsBase::SetJScriptFilter(const std::wstring& script)
{
    std::scoped_lock lock(csQueue);
    m_script = script;
    // An empty script switches the filter off; a non-empty one switches it back on, even after a
    // failure switched it off.
    m_scriptOn = !script.empty();
}

bool CZelkResultsBase::IsJScriptFilterOn() const
{
    std::scoped_lock lock(csQueue);
    return m_scriptOn;
}

void CZelkResultsBase::SetExportFile(const std::wstring& file)
{
    std::scoped_lock lock(csQueue);
    m_exportFile = file;
}

std::wstring CZelkResultsBase::GetExportFile() const
{
    std::scoped_lock lock(csQueue);
    return m_exportFile;
}

bool CZelkResultsBase::IsExportChecked() const
{
    std::scoped_lock lock(csQueue);
    return m_exportChecked;
}

void CZelkResultsBase::SetExportChecked(bool checked)
{
    std::scoped_lock lock(csQueue);
    m_exportChecked = checked;
}

std::vector<ZK_LV_HEADER> CZelkResultsBase::GetFields(int view)
{
    std::scoped_lock lock(csLV);
    // A view without headers gives an empty list.
    const auto* headers = GetHeaders(view);
    return headers ? *headers : std::vector<ZK_LV_HEADER>();
}

std::wstring CZelkResultsBase::GetCaption() const
{
    std::scoped_lock lock(csLV);
    return GetViewCaption(0);
}

void CZelkResultsBase::SetFieldExported(int column, bool exported)
{
    std::scoped_lock lock(csLV);
    auto* headers = GetHeaders(0);
    // A column outside view 0's headers is ignored.
    if (headers && column >= 0 && static_cast<std::size_t>(column) < headers->size())
        (*headers)[static_cast<std::size_t>(column)].exportFlag = exported ? 1 : 0;
}

void CZelkResultsBase::GetItemText(ListItemRequest& request, int /*view*/)
{
    // Nothing is done when the caller wants no text or has no room for it.
    if (!request.wantText || request.textRoom < 1)
        return;
    request.text.clear();
    std::wstring text;
    std::uint32_t page = 0;
    {
        std::scoped_lock lock(csQueue);
        // An out-of-range row or column leaves the text empty.
        if (request.row < 0 || request.row >= m_rows.Count() || request.column < 0 ||
            request.column >= m_fieldCount)
            return;
        // The link column takes the row's page id, looked up below; every other column takes its
        // field text.
        if (request.column == m_linkField)
            page = m_rows.PageId(request.row);
        else
            text = m_rows.Field(request.row, request.column);
    }
    // The link column shows the page's URL, asked of the queue unlocked.
    if (page) {
        if (const auto job = GetResultStoreServices().GetItemCopy(page))
            text = job->url;
    }
    // Text is cut to one character less than the room: with room 5 a 10-character URL keeps 4
    // characters.
    if (text.size() >= static_cast<std::size_t>(request.textRoom))
        text.resize(static_cast<std::size_t>(request.textRoom) - 1);
    request.text = std::move(text);
}

void CZelkResultsBase::InitVirtualListView(int view)
{
    CZelkVirtualLV::InitVirtualListView(view);
    // The title is set once the base class has set up the view.
    UpdateTitle(0);
}

void CZelkResultsBase::UpdateTitle(int view)
{
    // csQueue is taken before csLV, following the store's lock order.
    std::scoped_lock queueLock(csQueue);
    std::scoped_lock viewLock(csLV);
    VirtualListControl* control = GetListCtrl(view);
    const std::wstring caption = GetViewCaption(view);
    // Without a control or a caption, neither title nor count is set.
    if (!control || caption.empty())
        return;
    const int rows = m_rows.Count();
    // With 12 rows and the caption "Results" the title reads "(12) Results"; the list's item count
    // becomes 12 too.
    control->SetCaption(L"(" + std::to_wstring(rows) + L") " + caption);
    control->SetItemCount(rows);
}

void CZelkResultsBase::RefreshViews()
{
    std::scoped_lock queueLock(csQueue);
    std::scoped_lock viewLock(csLV);
    UpdateTitle(0);
    // The redraw comes after the title and item count are brought up to date.
    if (VirtualListControl* control = GetListCtrl(0))
        control->RedrawAll();
}

void CZelkResultsBase::CopyExportRows(int first, int count, const std::vector<int>& columns,
                                      std::vector<ExportRow>& out)
{
    out.clear();
    std::vector<std::uint32_t> pages;
    int linkCell = -1;
    {
        std::scoped_lock lock(csQueue);
        // linkCell is the position of the link field among the requested columns, or -1 when there
        // is no link field or it was not requested.
        const auto link = std::find(columns.begin(), columns.end(), m_linkField);
        if (m_linkField >= 0 && link != columns.end())
            linkCell = static_cast<int>(link - columns.begin());
        // The range is clipped to the rows held, and a negative first starts at 0.
        const int end = std::min(m_rows.Count(), first + count);
        for (int position = std::max(0, first); position < end; ++position) {
            ExportRow& row = out.emplace_back();
            row.cells.reserve(columns.size());
            // The link cell is left empty here and filled in after the lock is released.
            for (int column : columns)
                row.cells.push_back(column == m_linkField ? std::wstring()
                                                          : m_rows.Field(position, column));
            pages.push_back(m_rows.PageId(position));
        }
    }
    // Without a link column there are no URLs to look up.
    if (linkCell < 0)
        return;
    // The pages' URLs, asked of the queue unlocked; rows of one page follow
    // each other, so the last answer is kept.
    std::uint32_t lastPage = 0;
    std::wstring lastUrl;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A row without a page keeps an empty link cell.
        if (pages[i] == 0)
            continue;
        // Consecutive rows of one page reuse the last URL: pages 7, 7 and 9 need two look-ups.
        if (pages[i] != lastPage) {
            const auto job = GetResultStoreServices().GetItemCopy(pages[i]);
            lastPage = pages[i];
            lastUrl = job ? job->url : std::wstring();
        }
        // Every requested column equal to the link field gets the URL, even one listed twice.
        for (std::size_t cell = 0; cell < columns.size(); ++cell)
            if (columns[cell] == m_linkField)
                out[i].cells[cell] = lastUrl;
    }
}

namespace {

// Presents the store to the export functions; each read goes through a public method that takes
// the store's locks itself.
class ResultStoreExportTable : public ExportTable
{
public:
    explicit ResultStoreExportTable(CZelkResultsBase& store) : m_store(store) {}
    // Columns come from view 0, the result window.
    std::vector<ZK_LV_HEADER> Columns() const override { return m_store.GetFields(0); }
    int RowCount() const override { return m_store.GetRowCount(); }
    void CopyRows(int first, int count, const std::vector<int>& columns,
                  std::vector<ExportRow>& out) override
    {
        m_store.CopyExportRows(first, count, columns, out);
    }
    bool IsResultStore() const override { return true; }

private:
    CZelkResultsBase& m_store;
};

} // namespace

HRESULT CZelkResultsBase::ExportText(const std::wstring& path, CSaveProgress* progress,
                                     const std::wstring& separator, const std::wstring& quote,
                                     const std::vector<int>& columns, unsigned flags)
{
    // The table lives only for this call and refers to the store it wraps.
    ResultStoreExportTable table(*this);
    return ExportTableToText(table, path, progress, separator, quote, columns, flags);
}

HRESULT CZelkResultsBase::ExportXml(const std::wstring& path, CSaveProgress* progress,
                                    const std::vector<int>& columns)
{
    ResultStoreExportTable table(*this);
    return ExportTableToXml(table, path, progress, columns);
}

HRESULT CZelkResultsBase::ExportExcel(CExcelApplication& workbook, const std::wstring& sheetName,
                                      CSaveProgress* progress, const std::vector<int>& columns)
{
    ResultStoreExportTable table(*this);
    return ExportTableToExcel(table, workbook, sheetName, progress, columns);
}
