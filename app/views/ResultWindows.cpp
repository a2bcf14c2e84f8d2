/*
 * Keeps the result and queue windows as notebook pages, and reads the notebook itself (Frames)
 * whenever it needs the list of open frames. Open creates a frame, adds its tab, lays it out,
 * attaches the view, applies the first updates and makes the view active. Close and the user's tab
 * close both go through Forget, which clears the active view if it is this one and stops the frame
 * before the page is deleted. Clicks and tab changes route through SetActiveListView, which keeps
 * the view, the object, the name and the closable flag together and tells the listener.
 */
#include "app/views/ResultWindows.h"

#include "app/views/CResultFrame.h"
#include "app/views/CResultView.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/CZelkClassBase.h"
#include "foundation/CZelkVirtualLV.h"

#include <wx/aui/auibook.h>
#include <wx/wupdlock.h>

namespace {
constexpr wchar_t kQueueHelpTopic[] = L"interface_queue.htm";
}

ResultWindows::ResultWindows(wxAuiNotebook& tabs) : m_tabs(tabs)
{
    m_tabs.Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &ResultWindows::OnPageClose, this);
    m_tabs.Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &ResultWindows::OnPageChanged, this);
}

ResultWindows::~ResultWindows()
{
    m_listener = nullptr; // the frames go without telling anyone
    // Unbound before the frames are closed, so no page event raised while closing reaches this
    // object as it goes.
    m_tabs.Unbind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &ResultWindows::OnPageClose, this);
    m_tabs.Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &ResultWindows::OnPageChanged, this);
    // Frames() returns a copy, so deleting pages while looping is fine.
    for (CResultFrame* frame : Frames())
        Close(frame);
}

CResultFrame* ResultWindows::OpenResultWindow(CZelkVirtualLV* source,
                                              const std::wstring& helpTopic)
{
    // The source must also be a CZelkClassBase; otherwise nothing is opened.
    auto* object = dynamic_cast<CZelkClassBase*>(source);
    if (!object)
        return nullptr;
    // This keeps the rule that one view index of one source is shown by at most one window.
    if (CResultFrame* stale = FindFrame(source, 0))
        Close(stale);
    return Open(source, object, 0, false, helpTopic);
}

CResultFrame* ResultWindows::ShowQueueView(CZelkQueueBase& queue, int view)
{
    if (CResultFrame* open = FindFrame(&queue, view)) {
        m_tabs.SetSelection(static_cast<std::size_t>(m_tabs.GetPageIndex(open)));
        return open;
    }
    return Open(&queue, &queue, view, true, kQueueHelpTopic);
}

CResultFrame* ResultWindows::Open(CZelkVirtualLV* source, CZelkClassBase* object, int view,
                                  bool closable, const std::wstring& helpTopic)
{
    // Repainting of the tabs is held off until Open returns.
    wxWindowUpdateLocker noUpdates(&m_tabs);
    auto* frame = new CResultFrame(&m_tabs, this);
    frame->SetHelpTopic(helpTopic);
    if (m_newTabsFirst)
        m_tabs.InsertPage(0, frame, wxString(), true);
    else
        m_tabs.AddPage(frame, wxString(), true);
    // Laid out before the source sets up its columns, which it scales to the width.
    frame->Layout();
    CResultView& list = frame->View();
    list.AttachSource(source, object, view, closable);
    // Run once now, so the count and caption handed during InitVirtualListView show without
    // waiting for the first timer tick.
    frame->ApplyUpdates();
    SetActiveListView(&list, object, closable);
    return frame;
}

void ResultWindows::CloseResultViews(const CZelkVirtualLV* source)
{
    for (CResultFrame* frame : Frames()) {
        if (frame->View().Source() == source)
            Close(frame);
    }
}

void ResultWindows::CloseFrameLater(CResultFrame* frame)
{
    // The frame is inside its own event handler: it goes after that returns.
    m_tabs.CallAfter([this, frame] {
        // By the time this runs the frame may already be deleted, so its pointer is only used once
        // it is found among the current pages.
        for (CResultFrame* open : Frames()) {
            if (open == frame && frame->View().IsClosable())
                Close(frame);
        }
    });
}

void ResultWindows::Close(CResultFrame* frame)
{
    // Forget runs before DeletePage, so the timer is stopped, the view has left its source and the
    // active-view pointer is cleared before the frame is destroyed.
    Forget(frame);
    const int page = m_tabs.GetPageIndex(frame);
    if (page != wxNOT_FOUND)
        m_tabs.DeletePage(static_cast<std::size_t>(page));
}

void ResultWindows::Forget(CResultFrame* frame)
{
    if (m_activeView == &frame->View())
        SetActiveListView(nullptr, nullptr, false);
    frame->StopUpdates();
}

std::vector<CResultFrame*> ResultWindows::Frames() const
{
    std::vector<CResultFrame*> frames;
    for (std::size_t page = 0; page < m_tabs.GetPageCount(); ++page) {
        if (auto* frame = dynamic_cast<CResultFrame*>(m_tabs.GetPage(page)))
            frames.push_back(frame);
    }
    return frames;
}

CResultFrame* ResultWindows::FindFrame(const CZelkVirtualLV* source, int view) const
{
    for (CResultFrame* frame : Frames()) {
        if (frame->View().Source() == source && frame->View().ViewIndex() == view)
            return frame;
    }
    return nullptr;
}

void ResultWindows::SetActiveListView(CResultView* view, CZelkClassBase* object, bool closable)
{
    // View and object are kept as a pair: if either is null, both become null. The closable flag
    // is still stored as given.
    m_activeView = object ? view : nullptr;
    m_activeObject = view ? object : nullptr;
    // The name is copied now, so later commands can look the source up by name.
    m_activeName = m_activeObject ? m_activeObject->GetName() : std::wstring();
    m_activeClosable = closable;
    if (m_listener)
        m_listener->ActiveListChanged();
}

void ResultWindows::ShowListContextMenu(CResultView* view, CZelkClassBase* object)
{
    if (!view || !object)
        return;
    SetActiveListView(view, object, view->IsClosable());
    if (m_listener)
        m_listener->ListContextMenu(*view);
}

void ResultWindows::OnListDoubleClick(CResultView* view, CZelkClassBase* object)
{
    if (!view || !object)
        return;
    SetActiveListView(view, object, view->IsClosable());
    if (m_listener)
        m_listener->ListDoubleClick(*view);
}

void ResultWindows::OnPageClose(wxAuiNotebookEvent& event)
{
    // Skipped so the notebook goes on to delete the page unless the close is vetoed below.
    event.Skip();
    const int page = event.GetSelection();
    auto* frame = page == wxNOT_FOUND
                      ? nullptr
                      : dynamic_cast<CResultFrame*>(m_tabs.GetPage(static_cast<std::size_t>(page)));
    if (!frame)
        return;
    // A view that may not be closed, such as the engine's view 0, keeps its tab.
    if (!frame->View().IsClosable()) {
        event.Veto();
        return;
    }
    Forget(frame); // the notebook deletes the page
}

void ResultWindows::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    const int page = event.GetSelection();
    if (page == wxNOT_FOUND)
        return;
    auto* frame = dynamic_cast<CResultFrame*>(m_tabs.GetPage(static_cast<std::size_t>(page)));
    // A result frame without a source leaves the active list as it was; only a page that is not a
    // result frame clears it.
    if (frame && frame->View().HasSource())
        SetActiveListView(&frame->View(), frame->View().Object(), frame->View().IsClosable());
    else if (!frame)
        SetActiveListView(nullptr, nullptr, false); // the start page, a browser or a form
}
