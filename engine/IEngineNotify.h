#pragma once
// How the engine reaches the main window: the only way. The main frame
// implements it and registers itself (EngineNotify); tests plug in a recorder.
//
// Called from any thread, often a download or parsing thread and sometimes
// while the caller holds engine locks. Implementations only queue the work to
// the UI thread and return: they never block, never wait for the UI, and
// never call back into the engine.
#include <cstdint>
#include <string>

class CZelkVirtualLV;

class IEngineNotify
{
public:
    virtual ~IEngineNotify() = default;

    // Message 1325: refresh commands and views from the status words. Also
    // sent when found counts change, so it means "refresh", not only "a word
    // changed".
    virtual void PostReflectStatus() = 0;

    // The project flags changed: refresh the main window's title (unsaved mark).
    virtual void PostUpdateTitle() = 0;

    // Message 1326: show a popup with these texts for durationMs; kind picks
    // the icon (16 error, 48 warning, anything else information). The texts
    // are the receiver's own copies.
    virtual void PostPopup(std::wstring title, std::wstring text, std::uint32_t durationMs,
                           int kind) = 0;

    // Message 1327: open the project named by the setting "LastFileName".
    virtual void PostOpenLastFile() = 0;

    // Run the main window's Run (329), Pause (330) or Stop (331) command as if
    // the user had chosen it; other ids do nothing. Scripts reach it through
    // the core.
    virtual void PostRunCommand(std::uint32_t commandId) = 0;

    // The run-state popup: the string-table texts of titleId and textId, or
    // the English fallback texts where the table has none, shown for
    // durationMs with the given style.
    virtual void PostNotification(std::uint32_t titleId, std::uint32_t textId,
                                  std::wstring fallbackTitle, std::wstring fallbackText,
                                  std::uint32_t durationMs, int style) = 0;

    // Write theAppSettings to their file (SaveAppSettings).
    virtual void PostSaveAppSettings() = 0;

    // Open the web-login window; it restarts the run after the login and
    // stops it on cancel.
    virtual void PostOpenWebLogin() = 0;

    // Open a new result window whose view shows source (a result store or
    // the queue) as its list 0; titleText, when not empty, is given to the
    // window's frame. The source outlives its views.
    virtual void PostOpenResultView(CZelkVirtualLV* source, std::wstring titleText) = 0;

    // Close every window that shows a view of source.
    virtual void PostCloseResultViews(CZelkVirtualLV* source) = 0;
};
