/*
 * Routes the menu, ribbon and double-click commands of the active list to the queue or to the
 * result store it shows. Each command id is bound on the frame to OnCommand. Run resolves an id
 * first through kByLink (to QueueByLink) and kByError (to ProcessItemsByError), then through a
 * switch to the handlers. Every handler starts from Active(), which looks the source up afresh and
 * gives nothing unless the view still shows it, and QueueChanged follows each queue change.
 * RefreshStates keeps the command-state table in step with the selection and runs before each menu
 * is built from it.
 */
#include "app/ListCommands.h"

#include "app/CCommandStateTable.h"
#include "app/CZelk3App.h"
#include "app/CommandIds.h"
#include "app/CommandMenu.h"
#include "app/ListMenuStates.h"
#include "app/ListSelection.h"
#include "app/OpenWebPage.h"
#include "app/views/CResultView.h"
#include "config/RunDomainPages.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/DownloadErrors.h"
#include "engine/ZK_JOB.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "processing/CZelkResultsBase.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <memory>

namespace {

// Compared with the active list's name to tell the queue from a result store; any other name is
// looked up in theZelkManager.
constexpr wchar_t kQueueName[] = L"Queue";
// The operations of the queue's and the stores' bulk commands.
constexpr int kDelete = 1;
constexpr int kDeleteNoLinks = 2;
constexpr int kDeleteNoResults = 3;
constexpr int kDeleteFailed = 4;
constexpr int kRescan = 5;
constexpr int kRescanNoLinks = 6;
constexpr int kRescanNoResults = 7;
constexpr int kRescanFailed = 8;
// In kByLink, only the kMark rows carry a nonzero code, the job state JOB_SKIPPED_THIS_SCAN that
// the skip commands set.
constexpr int kMark = 9;

// The commands that act on the queue's items of the first selected link's
// domain (or folder), and those that act on an error group of the whole
// queue; each with its action and code.
struct QUEUE_COMMAND
{
    int id;
    int action;
    // Passed unchanged to ProcessItemsByDomain; it is 0 in every row except the two skip commands.
    HRESULT code;
    // True for the subfolder variants, which take the link from GetSelectedFolder instead of
    // GetSelectedUrl.
    bool folder;
};
constexpr QUEUE_COMMAND kByLink[] = {
    {ID_RESCAN_DOMAIN, kRescan, 0, false},
    {ID_RESCAN_SUBFOLDER, kRescan, 0, true},
    {ID_RESCAN_BAD_DOMAIN, kRescanFailed, 0, false},
    {ID_RESCAN_BAD_SUBFOLDER, kRescanFailed, 0, true},
    {ID_RESCAN_NO_LINKS_DOMAIN, kRescanNoLinks, 0, false},
    {ID_RESCAN_NO_LINKS_SUBFOLDER, kRescanNoLinks, 0, true},
    {ID_RESCAN_NO_RESULTS_DOMAIN, kRescanNoResults, 0, false},
    {ID_RESCAN_NO_RESULTS_SUBFOLDER, kRescanNoResults, 0, true},
    {ID_DELETE_BAD_DOMAIN, kDeleteFailed, 0, false},
    {ID_DELETE_BAD_SUBFOLDER, kDeleteFailed, 0, true},
    {ID_DELETE_NO_LINKS_DOMAIN, kDeleteNoLinks, 0, false},
    {ID_DELETE_NO_LINKS_SUBFOLDER, kDeleteNoLinks, 0, true},
    {ID_DELETE_NO_RESULTS_DOMAIN, kDeleteNoResults, 0, false},
    {ID_DELETE_NO_RESULTS_SUBFOLDER, kDeleteNoResults, 0, true},
    {ID_SKIP_DOMAIN, kMark, JOB_SKIPPED_THIS_SCAN, false},
    {ID_SKIP_SUBFOLDER, kMark, JOB_SKIPPED_THIS_SCAN, true},
};

// An error-group command: ProcessItemsByError runs once with code and, when alsoCode is nonzero,
// again with it; the _ALL rows pass code 0.
struct ERROR_COMMAND
{
    int id;
    int action;
    HRESULT code;
    HRESULT alsoCode; // a second group acted on after the first; 0 none
};
// For example, ID_DELETE_HOST_NOT_FOUND deletes the failed items with INET_E_RESOURCE_NOT_FOUND
// and then those with INET_E_OBJECT_NOT_FOUND, so the two codes act as one group.
constexpr ERROR_COMMAND kByError[] = {
    {ID_RESCAN_BAD_ALL, kRescanFailed, 0, 0},
    {ID_RESCAN_HOST_NOT_FOUND, kRescanFailed, INET_E_RESOURCE_NOT_FOUND, INET_E_OBJECT_NOT_FOUND},
    {ID_RESCAN_SECURITY_ERROR, kRescanFailed, INET_E_SECURITY_PROBLEM, 0},
    {ID_RESCAN_NO_DATA, kRescanFailed, INET_E_DATA_NOT_AVAILABLE, 0},
    {ID_RESCAN_TIMEOUT, kRescanFailed, INET_E_CONNECTION_TIMEOUT, 0},
    {ID_RESCAN_SIZE_LIMIT, kRescanFailed, ZK_E_TOO_LARGE, 0},
    {ID_RESCAN_NO_LINKS_ALL, kRescanNoLinks, 0, 0},
    {ID_RESCAN_NO_RESULTS_ALL, kRescanNoResults, 0, 0},
    {ID_DELETE_BAD_ALL, kDeleteFailed, 0, 0},
    {ID_DELETE_HOST_NOT_FOUND, kDeleteFailed, INET_E_RESOURCE_NOT_FOUND, INET_E_OBJECT_NOT_FOUND},
    {ID_DELETE_SECURITY_PROBLEM, kDeleteFailed, INET_E_SECURITY_PROBLEM, 0},
    {ID_DELETE_NO_DATA, kDeleteFailed, INET_E_DATA_NOT_AVAILABLE, 0},
    {ID_DELETE_TIMEOUT, kDeleteFailed, INET_E_CONNECTION_TIMEOUT, 0},
    {ID_DELETE_SIZE_LIMIT, kDeleteFailed, ZK_E_TOO_LARGE, 0},
    {ID_DELETE_NO_LINKS_ALL, kDeleteNoLinks, 0, 0},
    {ID_DELETE_NO_RESULTS_ALL, kDeleteNoResults, 0, 0},
};

// The descriptions handed to the error report as ErrorDescription; ID_REPORT_OTHER hands an empty
// one.
constexpr wchar_t kResultsNotExtracted[] =
    L"document contains results, but those it cannot be extracted on scan process";
constexpr wchar_t kLinksNotExtracted[] =
    L"document contains links, but those links does not extracted on scan process";

// Null when CZelkMainCore has no instance; Active, Run and QueueByLink each check for that before
// use.
CZelkQueueBase* Queue()
{
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    return core ? &core->GetQueue() : nullptr;
}

// After a queue command: the window's commands follow the queue's counts.
void QueueChanged()
{
    theZelkStatus.ReflectGUIOnStatus();
}

// The commands this class carries out (besides the tables above).
constexpr int kOwnCommands[] = {ID_OPEN_LINK,
                                ID_OPEN_SOURCE_LINK,
                                ID_OPEN_LINK_OWN_BROWSER,
                                ID_OPEN_SOURCE_OWN_BROWSER,
                                ID_RESCAN_SELECTED,
                                ID_RESCAN_SOURCE_DOCUMENT,
                                ID_RESCAN,
                                ID_DELETE_SELECTED,
                                ID_DELETE_RESULTS_SELECTED,
                                ID_DELETE,
                                ID_SKIP_SELECTED,
                                ID_SKIP,
                                ID_SKIP_CHILDREN,
                                ID_DELETE_DOMAIN,
                                ID_DELETE_RESULTS_DOMAIN,
                                ID_DELETE_SUBFOLDER,
                                ID_DELETE_RESULTS_SUBFOLDER,
                                ID_DELETE_RESULTS_DOCUMENT,
                                ID_REPORT_RESULTS_NOT_EXTRACTED,
                                ID_REPORT_LINKS_NOT_EXTRACTED,
                                ID_REPORT_OTHER,
                                ID_ADD_TO_IGNORE_LIST,
                                ID_ADD_TO_BLACKLIST,
                                ID_SET_ANTI_FLOOD_LIMIT};

} // namespace

ListCommands::ListCommands(wxWindow& frame, CCommandStateTable& commands, ResultWindows& lists)
    : m_frame(frame), m_commands(commands), m_lists(lists)
{
    // Every id goes to the one handler OnCommand, which dispatches through Run; an id that is in
    // none of the three tables is not bound here.
    const auto bind = [this](int id) { m_frame.Bind(wxEVT_MENU, &ListCommands::OnCommand, this, id); };
    for (const int id : kOwnCommands)
        bind(id);
    for (const QUEUE_COMMAND& command : kByLink)
        bind(command.id);
    for (const ERROR_COMMAND& command : kByError)
        bind(command.id);
    // The error groups act on the whole queue: always at hand.
    for (const ERROR_COMMAND& command : kByError)
        m_commands.SetEnabled(command.id, true);
    // Registered before the first RefreshStates so that later changes of the active list reach
    // ActiveListChanged.
    m_lists.SetListener(this);
    // The initial states; when no list is active yet, the selection-bound commands start disabled.
    RefreshStates();
}

ListCommands::~ListCommands()
{
    // Cleared so that ResultWindows no longer calls back into this object once it is destroyed.
    m_lists.SetListener(nullptr);
}

std::optional<ListCommands::ActiveList> ListCommands::Active() const
{
    CResultView* view = m_lists.ActiveListView();
    const std::wstring& name = m_lists.ActiveListName();
    if (!view || name.empty())
        return std::nullopt;
    ActiveList active;
    active.view = view;
    // The queue is recognised only by the exact name kQueueName; any other name must be a store
    // registered with theZelkManager.
    active.isQueue = name == kQueueName;
    if (active.isQueue) {
        active.source = Queue();
    } else {
        CZelkResultsBase* store = nullptr;
        if (theZelkManager.Lookup(name, store))
            active.source = store;
    }
    // The view must still show that very source, or its rows mean nothing.
    if (!active.source || view->Object() != active.source)
        return std::nullopt;
    return active;
}

std::optional<ListMenu> ListCommands::ActiveMenu() const
{
    const auto active = Active();
    if (!active)
        return std::nullopt;
    return active->isQueue ? ListMenu::Queue : ListMenu::Results;
}

// ---- the active list ----

void ListCommands::ActiveListChanged()
{
    RefreshStates();
}

void ListCommands::RefreshStates()
{
    const auto active = Active();
    // Rows are counted only for an active list; otherwise the count is 0, so every one-row and
    // some-rows command turns off.
    const int selected = active ? CountSelectedRows(active->view) : 0;
    const bool some = selected > 0;
    if (!active) {
        // With no active list, the queue's table is applied with 0 rows and the ribbon's Rescan
        // and Skip are turned off.
        ApplyListMenuStates(ListMenu::Queue, 0, m_commands);
        m_commands.SetEnabled(ID_RESCAN, false);
        m_commands.SetEnabled(ID_SKIP, false);
    } else if (active->isQueue) {
        ApplyListMenuStates(ListMenu::Queue, selected, m_commands);
        m_commands.SetEnabled(ID_RESCAN, some);
        m_commands.SetEnabled(ID_SKIP, some);
    } else {
        ApplyListMenuStates(ListMenu::Results, selected, m_commands);
        m_commands.SetEnabled(ID_RESCAN, some);
        // A result store has no Skip, so it stays off whatever the selection.
        m_commands.SetEnabled(ID_SKIP, false);
    }
    // Delete exists for both kinds of list, so it only needs a selection; with no active list,
    // selected is 0 and it turns off.
    m_commands.SetEnabled(ID_DELETE, some);
}

void ListCommands::ListContextMenu(CResultView& view)
{
    const auto menu = ActiveMenu();
    // A request from a view that is no longer the active one is ignored, so its rows are never
    // read against another source.
    if (!menu || m_lists.ActiveListView() != &view)
        return;
    m_frame.Raise();
    // States are refreshed first because BuildListMenu copies the enabled and checked flags from
    // the table when it creates the items.
    RefreshStates();
    // The popup is owned here and destroyed after PopupMenu or the test's shower returns.
    std::unique_ptr<wxMenu> popup(BuildListMenu(*menu, m_commands));
    if (m_showMenu)
        m_showMenu(*popup);
    else
        m_frame.PopupMenu(popup.get());
}

void ListCommands::ListDoubleClick(CResultView& view)
{
    // Opens the row's link through OpenWebPage rather than the internal browser, as ID_OPEN_LINK
    // does.
    if (m_lists.ActiveListView() == &view)
        OpenLink(false);
}

wxMenu* ListCommands::BuildDropdown(int commandId)
{
    // Only the three ribbon commands have drop-downs; the caller owns any menu returned.
    if (commandId != ID_DELETE && commandId != ID_RESCAN && commandId != ID_SKIP)
        return nullptr;
    RefreshStates();
    const auto menu = ActiveMenu();
    if (!menu)
        return nullptr;
    if (*menu == ListMenu::Queue) {
        // Top-level positions of the queue menu: 0 and 1 open the link, 2 is a separator, 3 is the
        // Rescan sub-menu, 4 Delete and 5 Skip.
        const int position = commandId == ID_RESCAN ? 3 : commandId == ID_DELETE ? 4 : 5;
        return BuildListSubMenu(ListMenu::Queue, position, m_commands);
    }
    // Result stores get no Skip drop-down at all, whereas Rescan gets an empty one.
    if (commandId == ID_SKIP)
        return nullptr;
    // The stores' Rescan has no variants: an empty drop-down.
    return commandId == ID_DELETE ? BuildListSubMenu(ListMenu::Results, 3, m_commands)
                                  : new CommandMenu;
}

// ---- the commands ----

void ListCommands::OnCommand(wxCommandEvent& event)
{
    Run(event.GetId());
}

// The tables are searched before the switch; an id matched there returns true even when the queue
// is gone and nothing happens.
bool ListCommands::Run(int commandId)
{
    for (const QUEUE_COMMAND& command : kByLink) {
        if (command.id == commandId) {
            // For example, ID_RESCAN_BAD_SUBFOLDER becomes QueueByLink(kRescanFailed, 0, true).
            QueueByLink(command.action, command.code, command.folder);
            return true;
        }
    }
    for (const ERROR_COMMAND& command : kByError) {
        if (command.id != commandId)
            continue;
        if (CZelkQueueBase* queue = Queue()) {
            queue->ProcessItemsByError(command.action, command.code);
            // The second pass runs on the same queue right after the first, and QueueChanged runs
            // once after both passes.
            if (command.alsoCode != 0)
                queue->ProcessItemsByError(command.action, command.alsoCode);
            QueueChanged();
        }
        return true;
    }
    switch (commandId) {
    // The queue and store variants of a command share one handler; Active() tells the handler
    // which kind of source it acts on.
    case ID_OPEN_LINK:
    case ID_OPEN_SOURCE_LINK:
        OpenLink(false);
        return true;
    case ID_OPEN_LINK_OWN_BROWSER:
    case ID_OPEN_SOURCE_OWN_BROWSER:
        OpenLink(true);
        return true;
    case ID_RESCAN_SELECTED:
    case ID_RESCAN_SOURCE_DOCUMENT:
    case ID_RESCAN:
        // Each selection handler gets both the queue's action and the store's operation and uses
        // the one that fits the active list.
        ActOnSelection(kRescan, CZelkResultsBase::kScanAgain);
        return true;
    case ID_DELETE_SELECTED:
    case ID_DELETE_RESULTS_SELECTED:
    case ID_DELETE:
        ActOnSelection(kDelete, CZelkResultsBase::kRemove);
        return true;
    case ID_SKIP_SELECTED:
    case ID_SKIP:
        // On a result store this does nothing, because SkipSelection returns unless the queue is
        // active.
        SkipSelection(false);
        return true;
    case ID_SKIP_CHILDREN:
        SkipSelection(true);
        return true;
    case ID_DELETE_DOMAIN:
    case ID_DELETE_RESULTS_DOMAIN:
        DeleteByDomain(false);
        return true;
    case ID_DELETE_SUBFOLDER:
    case ID_DELETE_RESULTS_SUBFOLDER:
        DeleteByDomain(true);
        return true;
    case ID_DELETE_RESULTS_DOCUMENT:
        DeleteByPages();
        return true;
    case ID_REPORT_RESULTS_NOT_EXTRACTED:
        Report(kResultsNotExtracted);
        return true;
    case ID_REPORT_LINKS_NOT_EXTRACTED:
        Report(kLinksNotExtracted);
        return true;
    case ID_REPORT_OTHER:
        Report(std::wstring());
        return true;
    case ID_ADD_TO_IGNORE_LIST:
        AddToDomainList(DomainList::Ignore);
        return true;
    case ID_ADD_TO_BLACKLIST:
        AddToDomainList(DomainList::Block);
        return true;
    case ID_SET_ANTI_FLOOD_LIMIT:
        SetAntiFloodLimit();
        return true;
    default:
        return false;
    }
}

void ListCommands::OpenLink(bool ownBrowser)
{
    const auto active = Active();
    std::wstring url;
    // The URL comes from the selection in the active source; with no active list or no URL found,
    // the command has no effect.
    if (!active || !GetSelectedUrl(*active->view, *active->source, url, false))
        return;
    if (!ownBrowser) {
        OpenWebPage(url);
        return;
    }
    // The internal browser reads the address when it opens.
    theTransientSettings.SetString(L"BrowseURL", url);
    wxGetApp().OpenBrowserWindow();
}

void ListCommands::ActOnSelection(int queueAction, int storeOperation)
{
    const auto active = Active();
    if (!active)
        return;
    // The rows are taken and handed to the source within this call, so they index the source that
    // Active() has just found.
    const std::vector<int> rows = GetSelectedRows(*active->view, true);
    if (rows.empty())
        return;
    if (active->isQueue) {
        static_cast<CZelkQueueBase*>(active->source)
            ->ProcessSelectedItems(queueAction, rows, active->view->Control(), 0);
        QueueChanged();
    } else {
        static_cast<CZelkResultsBase*>(active->source)->RemoveRows(rows, storeOperation);
    }
}

void ListCommands::SkipSelection(bool children)
{
    const auto active = Active();
    // Only queue items are marked here, so a result store as the active list does nothing.
    if (!active || !active->isQueue)
        return;
    const std::vector<int> rows = GetSelectedRows(*active->view, true);
    if (rows.empty())
        return;
    auto* queue = static_cast<CZelkQueueBase*>(active->source);
    if (children)
        queue->ProcessChildrenOfSelected(rows, active->view->Control(), JOB_SKIPPED_THIS_SCAN);
    else
        queue->ProcessSelectedItems(kMark, rows, active->view->Control(), JOB_SKIPPED_THIS_SCAN);
    QueueChanged();
}

void ListCommands::QueueByLink(int action, int code, bool folder)
{
    const auto active = Active();
    // The link may come from a result store's row, but the action always falls on the queue, so
    // both must exist.
    CZelkQueueBase* queue = Queue();
    std::wstring link;
    if (!active || !queue)
        return;
    const bool found = folder ? GetSelectedFolder(*active->view, *active->source, link)
                              : GetSelectedUrl(*active->view, *active->source, link, false);
    if (!found)
        return;
    // The level passed is 2 for the subfolder variants and 1 for the domain ones, with the folder
    // or the URL as the link.
    queue->ProcessItemsByDomain(link, folder ? 2 : 1, action, code);
    QueueChanged();
}

void ListCommands::DeleteByDomain(bool folder)
{
    const auto active = Active();
    if (!active)
        return;
    // In the queue, deleting by domain or folder is a queue command with kDelete and code 0.
    if (active->isQueue) {
        QueueByLink(kDelete, 0, folder);
        return;
    }
    auto* store = static_cast<CZelkResultsBase*>(active->source);
    if (!folder) {
        // A store deletes by the domains of all selected rows, while its folder variant uses the
        // one folder that GetSelectedFolder gives.
        const std::vector<int> rows = GetSelectedRows(*active->view, true);
        if (!rows.empty())
            store->RemoveByDomains(rows, CZelkResultsBase::kRemove);
        return;
    }
    std::wstring link;
    if (GetSelectedFolder(*active->view, *active->source, link))
        store->RemoveBySubfolder(link, CZelkResultsBase::kRemove);
}

void ListCommands::DeleteByPages()
{
    const auto active = Active();
    // Deleting by page exists only for result stores; with the queue active, this does nothing.
    if (!active || active->isQueue)
        return;
    const std::vector<int> rows = GetSelectedRows(*active->view, true);
    if (!rows.empty())
        static_cast<CZelkResultsBase*>(active->source)->RemoveByPages(rows, CZelkResultsBase::kRemove);
}

// Also without a selection: the page then opens with nothing offered.
void ListCommands::AddToDomainList(DomainList list)
{
    const auto active = Active();
    std::wstring url;
    if (active)
        GetSelectedUrl(*active->view, *active->source, url, false);
    RunDomainListPage(list, url, &m_frame);
}

void ListCommands::SetAntiFloodLimit()
{
    const auto active = Active();
    std::wstring folder;
    std::wstring host;
    // The anti-flood page needs a host: the selected folder link is parsed, and a failed parse or
    // an empty host ends the command without opening the page.
    if (!active || !GetSelectedFolder(*active->view, *active->source, folder) ||
        !GetUrlHost(folder, host) || host.empty())
        return;
    RunAntiFloodPage(host, &m_frame);
}

void ListCommands::Report(const std::wstring& description)
{
    const auto active = Active();
    std::wstring links;
    // GetSelectedUrl is called with true here, unlike in the other handlers; when nothing is
    // found, no form opens.
    if (!active || !GetSelectedUrl(*active->view, *active->source, links, true))
        return;
    // The error report form reads both when it opens.
    theTransientSettings.SetString(L"AffectedLinks", links);
    // An empty description from ID_REPORT_OTHER still overwrites the setting, so the form shows no
    // text left from an earlier report.
    theTransientSettings.SetString(L"ErrorDescription", description);
    wxGetApp().OpenBugReportWindow();
}
