#pragma once
// The "Please wait..." window (dialog 186) of saves, loads and the batch
// fill: a status line (1353) and a progress bar (1276), centred over its
// parent, no buttons. Its CProgressDialogSave is the progress callback the
// writers and readers get; they may call it from any thread.
#include "foundation/CSaveProgress.h"

#include <wx/dialog.h>

#include <atomic>
#include <string>

class wxGauge;
class wxStaticText;

// Drives a progress bar from any thread: the bar is set on the UI thread
// (through the bar's own queue), once per new value.
class CProgressDialogSave : public CSaveProgress
{
public:
    // Binds the bar (null unbinds); UI thread, before the work starts.
    void SetProgressCtrl(wxGauge* gauge);
    void OnProgress(int percent) override;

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
    // The same from any thread: the text reaches the line through the
    // dialog's own queue.
    void PostStatusText(std::wstring text);
    CProgressDialogSave& Progress() { return m_progress; }
    int GaugeValue() const;

private:
    wxStaticText* m_status = nullptr;
    wxGauge* m_gauge = nullptr;
    CProgressDialogSave m_progress;
};
