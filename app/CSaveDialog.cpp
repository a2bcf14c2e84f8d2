/*
 * Builds the wait dialog and carries progress and status text from worker threads to the UI thread
 * by keeping only the latest value: an atomic percentage and a mutex-guarded optional string.
 * Nothing is queued; the UI thread pulls both in ShowLatest while it waits.
 */
#include "app/CSaveDialog.h"

#include "foundation/CStringTable.h"

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void CProgressDialogSave::SetProgressCtrl(wxGauge* gauge)
{
    m_gauge = gauge;
}

void CProgressDialogSave::OnProgress(int percent)
{
    m_last = percent;
}

void CProgressDialogSave::ShowLatest()
{
    const int percent = m_last;
    // An unchanged value is not set again, so repeated polls do not redraw the bar.
    if (m_gauge && m_gauge->GetValue() != percent)
        m_gauge->SetValue(percent);
}

CSaveDialog::CSaveDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, L"Please wait...", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxFRAME_FLOAT_ON_PARENT)
{
    // With no auto-resize and middle ellipsizing, a long text stays within the fixed 360-pixel
    // width.
    m_status = new wxStaticText(this, kStatusId, LoadStringText(518), wxDefaultPosition,
                                wxSize(360, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    m_gauge = new wxGauge(this, kProgressId, 100, wxDefaultPosition, wxSize(360, -1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_status, 0, wxEXPAND | wxALL, 10);
    sizer->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    CentreOnParent();
    m_progress.SetProgressCtrl(m_gauge);
}

void CSaveDialog::SetStatusText(const std::wstring& text)
{
    m_status->SetLabel(text);
    // Update repaints the label now instead of waiting for a later paint event.
    m_status->Update();
}

int CSaveDialog::GaugeValue() const
{
    return m_gauge->GetValue();
}

void CSaveDialog::PostStatusText(std::wstring text)
{
    std::scoped_lock lock(m_postedLock);
    m_posted = std::move(text);
}

void CSaveDialog::ShowLatest()
{
    std::optional<std::wstring> text;
    {
        std::scoped_lock lock(m_postedLock);
        // The swap takes the posted text and leaves the slot empty, so each text is shown once and
        // the label is set outside the lock; texts posted between two polls overwrite each other
        // and only the last shows.
        text.swap(m_posted);
    }
    if (text)
        SetStatusText(*text);
    m_progress.ShowLatest();
}
