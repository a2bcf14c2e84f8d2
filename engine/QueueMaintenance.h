#pragma once
// The link queue's operations on many items at once: the user's delete,
// rescan and skip commands on a domain, a folder, a selection of rows or an
// error group, and the ignore and block lists applied to the waiting items.
//
// Actions, as the commands number them:
//   1 delete          5 rescan        every matching item (domain, selection)
//   2 delete          6 rescan        items no longer waiting without found links
//   3 delete          7 rescan        items no longer waiting without found results
//   4 delete          8 rescan        skipped or failed items (by error: of one code, 0 all)
//   9 mark with the code (by error: items not failed whose code differs)
// Items in work are never touched. To delete is to forget the item for good
// (its URL can never enter again); to rescan is to put it back to waiting;
// to mark is to fail it with the code (waiting items only).
//
// Threads: a short-lived helper the queue makes while it holds its locks
// (csQueue, m_cUnproc); it asks the filters, which take only their own.
// Each operation answers the number of items it changed.
#include "engine/QueueFilters.h"
#include "engine/QueueItemTable.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

class QueueMaintenance
{
public:
    QueueMaintenance(QueueItemTable& items, QueueFilters& filters)
        : m_items(items), m_filters(filters)
    {
    }

    // The items of url's host; with scope 2 only those whose URL begins with
    // url (ignoring case), i.e. the pages of a folder when url ends in '/'.
    int ByDomain(const std::wstring& url, int scope, int action, HRESULT code);
    // The items at rows of a view (0 all, 1 processed, 2 bad, 3 skipped);
    // actions 1, 5 and 9 only. Rows past the end select nothing.
    int Selected(int action, const std::vector<int>& rows, int view, HRESULT code);
    // Every item the action's own condition selects.
    int ByError(int action, HRESULT code);
    // The waiting items linked from the pages at rows of a view (their
    // parent is one of those items) are marked with code.
    int ChildrenOfSelected(const std::vector<int>& rows, int view, HRESULT code);

    // Waiting items of ignored domains become skipped by rule.
    int ApplyIgnoreList();
    // Waiting items of blocked domains are deleted.
    int ApplyBlockList();
    // Waiting items of the domain key are deleted.
    int RemoveWaitingItemsOfDomain(std::uint32_t domain);

private:
    enum class Selects
    {
        kAll, // every item it is given (not by error)
        kNoLinks,
        kNoResults,
        kFailed,    // status 3, by error of the given code unless it is 0
        kNotFailed, // marking by error: status not 3, another code
    };
    enum class Does
    {
        kNothing,
        kDelete,
        kRescan,
        kMark
    };
    struct Step
    {
        Does does = Does::kNothing;
        Selects selects = Selects::kAll;
    };

    static Step StepOf(int action, bool byError);
    static bool Matches(const Step& step, const ZK_JOB_NUMBERS& job, HRESULT code, bool byError);
    // Acts on the items in the given order; answers how many changed.
    int Act(const Step& step, const std::vector<std::uint32_t>& ids, HRESULT code, bool byError);
    bool ActOn(Does does, std::uint32_t id, HRESULT code);
    // The waiting items of the domains whose first waiting item's URL listed
    // says is listed, last entered first.
    template <class Listed> std::vector<std::uint32_t> WaitingOfListedDomains(Listed&& listed);

    QueueItemTable& m_items;
    QueueFilters& m_filters;
};
