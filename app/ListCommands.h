#pragma once
// The commands on the active list view (the queue or a result store): the
// context menus of the views, the ribbon's Delete, Rescan and Skip with their
// drop-downs and variants, and a double click, which opens the row's link.
// They delete, rescan or skip queue items by selection, domain, folder or
// error group, delete result rows by selection, page, domain or folder, open
// a link, and hand links to the error report.
//
// The active source is found by its name at each command (the queue, or a
// result store in the registry), so a store rebuilt since the list became
// active is never reached through a stale pointer; no source, no view or no
// selection: the command does nothing. Rows are turned into items or rows of
// the source in the same call that acts on them.
//
// UI thread. The main window owns it and outlives it; it binds its commands
// on the window and listens to the window's ResultWindows.
#include "app/ListMenus.h"
#include "config/RunDomainPages.h"

#include <functional>
#include <optional>
#include <string>

#include "app/views/ResultWindows.h"

class CCommandStateTable;
class CZelkClassBase;
class wxCommandEvent;
class wxMenu;
class wxWindow;

class ListCommands : public ActiveListListener
{
public:
    ListCommands(wxWindow& frame, CCommandStateTable& commands, ResultWindows& lists);
    ~ListCommands() override;
    ListCommands(const ListCommands&) = delete;
    ListCommands& operator=(const ListCommands&) = delete;

    // ActiveListListener.
    void ActiveListChanged() override;
    void ListContextMenu(CResultView& view) override;
    void ListDoubleClick(CResultView& view) override;

    // The command states from the active list and its selection.
    void RefreshStates();
    // The drop-down of Delete, Rescan or Skip for the active list; null for
    // another command or when it has none.
    wxMenu* BuildDropdown(int commandId);
    // Carries out a list command; false for an id that is not one.
    bool Run(int commandId);

    // Tests see the context menu instead of a popup; empty: the popup.
    using MenuShower = std::function<void(wxMenu& menu)>;
    void SetMenuShower(MenuShower shower) { m_showMenu = std::move(shower); }

private:
    struct ActiveList
    {
        CResultView* view = nullptr;
        CZelkClassBase* source = nullptr; // found by name just now
        bool isQueue = false;
    };
    // The active view and its source; nothing when either is gone.
    std::optional<ActiveList> Active() const;
    std::optional<ListMenu> ActiveMenu() const;

    void OnCommand(wxCommandEvent& event);
    void OpenLink(bool ownBrowser);
    void ActOnSelection(int queueAction, int storeOperation);
    void SkipSelection(bool children);
    void QueueByLink(int action, int code, bool folder);
    void DeleteByDomain(bool folder);
    void DeleteByPages();
    void Report(const std::wstring& description);
    void AddToDomainList(DomainList list);
    void SetAntiFloodLimit();

    wxWindow& m_frame;
    CCommandStateTable& m_commands;
    ResultWindows& m_lists;
    MenuShower m_showMenu;
};
