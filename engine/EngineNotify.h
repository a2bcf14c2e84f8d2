#pragma once
// The process-wide registration point of the engine's notification receiver,
// and the calls engine code makes through it. Each call does nothing while no
// receiver is registered.
//
// Any thread may call anything here. Register waits until calls already under
// way on the old receiver have returned, so the old receiver may be destroyed
// as soon as Register returns. Never call Register from inside a notification.
#include "engine/IEngineNotify.h"

#include <cstdint>
#include <string>

class EngineNotify
{
public:
    // Makes receiver the one notified (null: none). The caller keeps ownership
    // and unregisters before destroying it.
    static void Register(IEngineNotify* receiver);

    static void ReflectStatus();
    static void UpdateTitle();
    static void Popup(std::wstring title, std::wstring text, std::uint32_t durationMs,
                      int kind = 0);
    static void OpenLastFile();
    static void RunCommand(std::uint32_t commandId);
    static void Notification(std::uint32_t titleId, std::uint32_t textId, std::wstring fallbackTitle,
                             std::wstring fallbackText, std::uint32_t durationMs, int style = 0);
    static void SaveAppSettings();
    static void OpenWebLogin();
    static void OpenResultView(CZelkVirtualLV* source, std::wstring titleText = {});
    static void CloseResultViews(CZelkVirtualLV* source);
};
