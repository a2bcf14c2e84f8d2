/*
 * Reads a list view's selection when asked and turns the selected rows into links. Rows are
 * collected in list order, and each row's job is fetched from whichever source backs the view. The
 * job's address is translated before it is joined with the others or cut down to a folder.
 * GetSelectedFolder builds on GetSelectedUrl, which builds on GetSelectedRows.
 */
#include "app/ListSelection.h"

#include "app/views/CResultView.h"
#include "engine/CZelkQueueBase.h"
#include "engine/ZK_JOB.h"
#include "filters/CNewProtocolManager.h"
#include "foundation/UrlParts.h"
#include "processing/CZelkResultsBase.h"

#include <memory>

namespace {

// Picks the lookup by the source's dynamic type: a queue copies the row's item, and a result store
// hands back its row's job. Any other source, or a failed copy, yields null.
std::unique_ptr<ZK_JOB> JobOfRow(CResultView& view, CZelkClassBase& source, int row)
{
    if (auto* queue = dynamic_cast<CZelkQueueBase*>(&source)) {
        std::unique_ptr<ZK_JOB> job;
        if (queue->GetItemCopyByRow(view.Control(), row, job))
            return job;
        return nullptr;
    }
    if (auto* store = dynamic_cast<CZelkResultsBase*>(&source))
        return store->GetRowJob(row);
    return nullptr;
}

} // namespace

std::vector<int> GetSelectedRows(CResultView& view, bool deselect)
{
    std::vector<int> rows;
    // GetNextItem from -1 returns the first selected row, then each following one, and -1 when
    // none remain.
    for (long row = view.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = view.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(row));
    // Every selected row goes at once: one change instead of one per row.
    if (deselect && !rows.empty())
        view.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    return rows;
}

int CountSelectedRows(const CResultView* view)
{
    return view ? view->GetSelectedItemCount() : 0;
}

bool GetSelectedUrl(CResultView& view, CZelkClassBase& source, std::wstring& text, bool all)
{
    text.clear();
    bool found = false;
    for (const int row : GetSelectedRows(view, false)) {
        const std::unique_ptr<ZK_JOB> job = JobOfRow(view, source, row);
        if (!job || job->url.empty())
            continue;
        if (found)
            text += L"\r\n";
        text += theProtocolManager.TranslateUrl(job->url);
        found = true;
        if (!all)
            break;
    }
    return found;
}

bool GetSelectedFolder(CResultView& view, CZelkClassBase& source, std::wstring& folder)
{
    std::wstring url;
    folder = GetSelectedUrl(view, source, url, false) ? UrlParts::FolderOf(url) : std::wstring();
    return !folder.empty();
}
