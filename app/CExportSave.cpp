/*
 * Moves the export bar from any thread by queuing each nonzero percentage onto the UI thread.
 */
#include "app/CExportSave.h"

#include <wx/gauge.h>

void CExportSave::OnProgress(int percent)
{
    if (!m_gauge || percent == 0)
        return;
    wxGauge* gauge = m_gauge;
    gauge->CallAfter([gauge, percent] { gauge->SetValue(percent); });
}
