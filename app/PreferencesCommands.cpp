// The main window's Preferences commands.
#include "app/CTrayIconEx.h"
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/panes/C2DPushGraph.h"
#include "config/ConnectionTypes.h"
#include "config/RunProgramSettings.h"
#include "foundation/GlobalSettings.h"

void CZELK3_Window::BindPreferencesCommands()
{
    const auto bind = [this](int id, void (CZELK3_Window::*handler)()) {
        Bind(wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    bind(ID_PROGRAM_SETTINGS, &CZELK3_Window::OnProgramSettings);
    bind(ID_EDIT_SETTINGS, &CZELK3_Window::OnProgramSettings);
    bind(ID_NETWORK_PREFERENCES, &CZELK3_Window::OnNetworkPreferences);
    bind(ID_SCHEDULER, &CZELK3_Window::OnScheduler);
}

void CZELK3_Window::ShowTrayIconBySetting()
{
    if (m_tray)
        m_tray->Show(theAppSettings.GetBool(L"AlwaysShowTrayIcon"));
}

// A cancelled sheet changes nothing, so only a confirmed one is followed up
// (and the settings file is left exactly as it was).
void CZELK3_Window::OnProgramSettings()
{
    if (RunProgramSettings(kPreferencesGeneral, this))
        ShowTrayIconBySetting();
    UpdateControls();
}

void CZELK3_Window::OnNetworkPreferences()
{
    if (RunProgramSettings(kPreferencesNetwork, this)) {
        ShowTrayIconBySetting();
        ApplyConnectionType();
    }
    UpdateControls();
}

void CZELK3_Window::OnScheduler()
{
    RunProgramSettings(kPreferencesScheduler, this);
    UpdateControls();
}

void CZELK3_Window::ApplyConnectionType()
{
    if (!m_speedGraph)
        return;
    // An unknown type changes the scaling mode only, not the top of the scale.
    const int before = m_speedGraph->Model().MaxValue();
    m_speedGraph->SetAutoScale(true);
    const int type = theAppSettings.GetNumber(L"ConnectionType");
    if (type >= 0 && type < static_cast<int>(kConnectionGraphSpeeds.size()))
        m_speedGraph->SetMaxValue(kConnectionGraphSpeeds[static_cast<std::size_t>(type)] * 1024);
    else
        m_speedGraph->SetMaxValue(before);
}
