#pragma once
// The main window's result and queue windows: one tab each in its tabbed
// area, opened in the order they are asked for (the engine opens every
// result store's, then the queue's last). It opens them as the engine and
// the monitor panel ask, closes those of a source, refuses the user's close
// of a tab whose view may not be closed, and keeps the active list view for
// the list commands.
//
// No two open views ever show the same view index of one source: a source
// keeps one control per index, and a second view would be unhooked when the
// first one went.
//
// UI thread only. The main window owns it; the frames are the notebook's
// pages (owned by wx) and are closed when this goes.
#include <string>
#include <vector>

class CResultFrame;
class CResultView;
class CZelkClassBase;
class CZelkQueueBase;
class CZelkVirtualLV;
class wxAuiNotebook;
class wxAuiNotebookEvent;

// Told of the active list and of the user's clicks on a list; the list
// commands implement it. UI thread.
class ActiveListListener
{
public:
    virtual ~ActiveListListener() = default;
    // The active list changed (or was cleared).
    virtual void ActiveListChanged() = 0;
    // A right click on view, which is now the active list; the selection is
    // as it was.
    virtual void ListContextMenu(CResultView& view) = 0;
    // A double click on view, which is now the active list.
    virtual void ListDoubleClick(CResultView& view) = 0;
};

class ResultWindows
{
public:
    explicit ResultWindows(wxAuiNotebook& tabs);
    ~ResultWindows();
    ResultWindows(const ResultWindows&) = delete;
    ResultWindows& operator=(const ResultWindows&) = delete;

    // The engine's reset of the views: a new window showing source (a
    // result store or the queue) as its view 0, which the user cannot close;
    // helpTopic is its help page (empty: the result views' page). A window
    // still showing that view goes first. Null when source is not one.
    CResultFrame* OpenResultWindow(CZelkVirtualLV* source, const std::wstring& helpTopic);
    // The monitor panel's links: the queue's view 1 to 3 in a window the
    // user may close; one that is open already is only brought to the front.
    CResultFrame* ShowQueueView(CZelkQueueBase& queue, int view);
    // Closes every window showing a view of source.
    void CloseResultViews(const CZelkVirtualLV* source);
    // The close-tab command of a frame, carried out once its event is done;
    // only a closable view's frame goes.
    void CloseFrameLater(CResultFrame* frame);

    // New windows go in at the left end of the tabs (a project being opened
    // asks for this, so that its views come first) or at the right end.
    void InsertNewTabsFirst(bool first) { m_newTabsFirst = first; }

    // Open frames in tab order.
    std::vector<CResultFrame*> Frames() const;
    CResultFrame* FindFrame(const CZelkVirtualLV* source, int view) const;

    // The list that the list commands act on, as clicks and tab changes set
    // it. The source is kept by name as well: commands find it by that name
    // each time, so a source rebuilt meanwhile is never reached through a
    // stale pointer.
    void SetActiveListView(CResultView* view, CZelkClassBase* object, bool closable);
    CResultView* ActiveListView() const { return m_activeView; }
    CZelkClassBase* ActiveListObject() const { return m_activeObject; }
    const std::wstring& ActiveListName() const { return m_activeName; }
    bool IsActiveListClosable() const { return m_activeClosable; }
    // No list is active (a project is being rebuilt).
    void ForgetActiveList() { SetActiveListView(nullptr, nullptr, false); }
    void SetListener(ActiveListListener* listener) { m_listener = listener; }
    // The views' right and double clicks: the view becomes the active list,
    // then the listener shows the menu or opens the link.
    void ShowListContextMenu(CResultView* view, CZelkClassBase* object);
    void OnListDoubleClick(CResultView* view, CZelkClassBase* object);

private:
    CResultFrame* Open(CZelkVirtualLV* source, CZelkClassBase* object, int view, bool closable,
                       const std::wstring& helpTopic);
    void Close(CResultFrame* frame);
    // Leaves the frame's view; the page is then deleted by the caller.
    void Forget(CResultFrame* frame);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);

    wxAuiNotebook& m_tabs;
    CResultView* m_activeView = nullptr;
    CZelkClassBase* m_activeObject = nullptr;
    std::wstring m_activeName;
    ActiveListListener* m_listener = nullptr;
    bool m_activeClosable = false;
    bool m_newTabsFirst = false;
};
