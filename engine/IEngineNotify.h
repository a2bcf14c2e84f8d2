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
};
