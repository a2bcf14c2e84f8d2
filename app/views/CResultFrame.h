#pragma once
// One result or queue window: a tab of the main window's tabbed area holding
// one CResultView. The data source hands the frame its caption and row count
// (through the view, from any thread); the frame's 500 ms timer puts them on
// the UI: the caption becomes the tab's title when it changed, the count the
// list's row count when it differs, and the rows asked for are redrawn.
//
// UI thread, except the handover. The frame owns the view; the main window's
// ResultWindows (the host, may be null) opens and closes frames.
#include "app/views/ResultFrameHandover.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <string>

class CResultView;
class ResultWindows;

class CResultFrame : public wxPanel
{
public:
    static constexpr int kRefreshMs = 500;

    CResultFrame(wxWindow* parent, ResultWindows* host);
    ~CResultFrame() override;

    CResultView& View() const { return *m_view; }
    ResultWindows* Host() const { return m_host; }

    // The help page of this view; empty: the result views' page.
    void SetHelpTopic(const std::wstring& topic) { m_helpTopic = topic; }
    // The engine's name for it: the text it gives the queue's window.
    void SetTitleText(const std::wstring& text) { SetHelpTopic(text); }
    std::wstring HelpTopic() const;

    // The timer's work, also run once when the view is attached.
    void ApplyUpdates();
    // The caption last put into the title.
    const std::wstring& Title() const { return m_appliedCaption; }

    // Before the frame goes: no more ticks, and the view leaves its source.
    void StopUpdates();

private:
    void OnTimer(wxTimerEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnCloseTab(wxCommandEvent& event);
    void ApplyTitle();

    ResultWindows* m_host;
    ResultFrameHandover m_handover;
    CResultView* m_view; // a child window, owned by wx through this frame
    wxTimer m_timer;
    std::wstring m_helpTopic;
    std::wstring m_appliedCaption;
};
