#pragma once
// Runs the program's application object inside the test process as main()
// does (its engine objects made first and ended last), with HOME and the XDG folders in a private
// temporary folder (the current user's key tree read from there, as at a program start), and
// records the modal dialogs it would show instead of showing them.
#include "app/CZelk3App.h"
#include "app/CZelkGlobalObjects.h"
#include "foundation/RegistryHive.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TempDir.h"

#include <wx/modalhook.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Answers every modal dialog without showing it and keeps its title and text.
class DialogRecorder : public wxModalDialogHook
{
public:
    struct Dialog
    {
        std::wstring title;
        std::wstring message;
        // Message boxes: the wx style and the buttons' labels, in their order.
        long style = 0;
        std::vector<std::wstring> buttons;
    };

    DialogRecorder() { Register(); }
    ~DialogRecorder() override { Unregister(); }

    // The answer the next dialogs get (wxID_OK, wxID_YES, wxID_NO, ...).
    int answer = wxID_OK;
    std::vector<Dialog> dialogs;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

class AppRunner
{
public:
    AppRunner();
    // A later start of the same user: home is shared with an earlier runner.
    explicit AppRunner(const TempDir& home);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // Makes the application object (resources of the source tree unless
    // another folder is given), starts wx and runs OnInit with the arguments.
    bool Start(const std::vector<std::string>& arguments, const std::wstring& resourceFolder = {});
    CZelk3App& App() { return *m_app; }
    // Runs the message loop until the program ends; the loop's exit code.
    int Run();
    // Whether Run was called (the program's loop ran to its end).
    bool Ran() const { return m_ran; }
    // Dispatches what is waiting, as the loop would between two events.
    void Pump();
    // Pumps until done answers true; false when limit passed first.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = kHangGuard);

    const TempDir& Home() const { return m_home; }
    RegistryHive& Registry() { return m_registry; }
    // A file of the per-user data folder ("Zelk3/...").
    std::wstring DataFile(const std::wstring& name) const;
    DialogRecorder& Dialogs() { return m_dialogs; }

private:
    void Finish();

    TempDir m_ownHome;
    const TempDir& m_home;
    ScopedEnv m_homeEnv;
    ScopedEnv m_dataEnv;
    ScopedEnv m_configEnv;
    RegistryHive m_registry;
    RegistryHive* m_previousRegistry = nullptr;
    std::optional<CZelkGlobalObjects> m_globals;
    DialogRecorder m_dialogs;
    CZelk3App* m_app = nullptr; // owned by wx once started
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    bool m_started = false;
    bool m_initialised = false;
    bool m_ran = false;
};

// The source tree's resource folder.
std::wstring SourceResources();
