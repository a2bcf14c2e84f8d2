#pragma once
// The "Please wait..." window (dialog 186) of saves, loads and the batch
// fill: a status line (1353) and a progress bar (1276), centred over its
// parent, no buttons. Its CProgressDialogSave is the progress callback the
// writers and readers get; they may call it from any thread.
#include "foundation/CSaveProgress.h"

#include <wx/dialog.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

class wxGauge;
class wxStaticText;

// Progress from any thread, kept for the UI thread to show: while a worker
// writes or reads, the UI thread only repaints and handles none of wx's own
// queued events, so nothing may be queued to the bar.
class CProgressDialogSave : public CSaveProgress
{
public:
    // Binds the bar (null unbinds); UI thread, before the work starts.
    void SetProgressCtrl(wxGauge* gauge);
    void OnProgress(int percent) override;
    // Sets the bar to the latest value; UI thread.
    void ShowLatest();

private:
    wxGauge* m_gauge = nullptr;
    std::atomic<int> m_last{0};
};

class CSaveDialog : public wxDialog
{
public:
    static constexpr int kStatusId = 1353;
    static constexpr int kProgressId = 1276;

    explicit CSaveDialog(wxWindow* parent);
    // Shows the text in the status line at once.
    void SetStatusText(const std::wstring& text);
    // The same from any thread: the line shows it at the next ShowLatest.
    void PostStatusText(std::wstring text);
    // Shows the latest posted text and progress; UI thread, while it waits.
    void ShowLatest();
    CProgressDialogSave& Progress() { return m_progress; }
    int GaugeValue() const;

private:
    wxStaticText* m_status = nullptr;
    wxGauge* m_gauge = nullptr;
    CProgressDialogSave m_progress;
    std::mutex m_postedLock;
    std::optional<std::wstring> m_posted;
};
