/*
 * Starts the program silently for each test, with settings dialogs left open for the script and
 * settings-apply requests only counted. TearDown undoes the hook, closes the main window and runs
 * the loop until the program ends.
 */
#include "tests/config/SheetRig.h"

#include "app/CZELK3_Window.h"
#include "config/SettingsApplyRequest.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextFiles.h"

#include <wx/button.h>

void SheetRig::SetUp()
{
    ASSERT_TRUE(runner.Start({"-Silence"}));
    // Settings dialogs show; message boxes are answered by the script.
    runner.Dialogs().answer = wxID_NONE;
    // Each apply request bumps the counter instead of reaching the engine.
    SetApplySettingsHook([this] { ++applyRequests; });
}

void SheetRig::TearDown()
{
    SetApplySettingsHook({});
    // Dialog answers return to wxID_OK before the main window closes.
    runner.Dialogs().answer = wxID_OK;
    if (CZELK3_Window* main = runner.App().MainWindow())
        main->Close();
    runner.Run();
}

CSettingsSheet* SheetRig::Sheet()
{
    return dynamic_cast<CSettingsSheet*>(ModalDialog());
}

void SheetRig::Press(wxWindow* dialog, int id)
{
    // Fails the test when the id is not a button in that dialog.
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_TRUE(button) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    // The event is processed by the button itself, so handlers bound on the button or on its
    // parents run.
    button->ProcessWindowEvent(event);
}

std::string SheetRig::SettingsFileBytes() const
{
    std::string bytes;
    ReadFileBytes(runner.DataFile(kAppSettingsFileName), bytes);
    return bytes;
}
