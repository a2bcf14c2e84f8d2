// The main window's commands that carry their own small logic: help, the
// bandwidth presets, the thread counts and the maker's web pages, and the
// commands whose work is done by their drop-downs or by the active window.
#include "app/BandwidthPresets.h"
#include "app/CZELK3_Window.h"
#include "app/CZelk3App.h"
#include "app/CommandIds.h"
#include "app/WebPageCommands.h"
#include "app/views/CResultFrame.h"

#include <wx/aui/auibook.h>

namespace {

constexpr wchar_t kWelcomeTopic[] = L"welcome.htm";

} // namespace

void CZELK3_Window::BindMainCommands()
{
    const auto help = [](wxCommandEvent&) { wxGetApp().Help().DisplayTopic(kWelcomeTopic); };
    Bind(wxEVT_MENU, help, ID_HELP);
    Bind(wxEVT_MENU, help, ID_HELP_CONTEXT);
    for (const int id : {ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE}) {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            SetBandwidthLimit(event.GetId(), m_commands, [this] { OnNetworkPreferences(); });
            UpdateWindowUI(wxUPDATE_UI_RECURSE);
        }, id);
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        SetThreadsLimit(m_threadLimits.CountOf(event.GetId()));
    }, ID_THREAD_COUNT_FIRST, ID_THREAD_COUNT_LAST);
    for (const int id : {ID_HOME_PAGE, ID_ONLINE_SUPPORT, ID_COMPANY_SITE})
        Bind(wxEVT_MENU, [](wxCommandEvent& event) { OpenWebPageCommand(event.GetId()); }, id);
    // The drop-downs carry the real commands.
    for (const int id : {ID_THREADS_LIMIT, ID_BANDWIDTH_LIMIT, ID_NO_COMMAND})
        Bind(wxEVT_MENU, [](wxCommandEvent&) {}, id);
    // The active result window closes its own tab (when it may be closed).
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (auto* page = dynamic_cast<CResultFrame*>(m_tabs->GetCurrentPage()))
            page->GetEventHandler()->ProcessEvent(event);
    }, ID_CLOSE_RESULT_TAB);
}

void CZELK3_Window::ApplyCurrentLimit()
{
    ApplyBandwidthPreset(SavedBandwidthPreset(), m_commands);
    ApplyConnectionType();
}
