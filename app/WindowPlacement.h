#pragma once
// The main window's placement as the profile keeps it ("Settings", "Window
// Position"): the restored rectangle and whether the window was maximised,
// as the text "left top width height maximised". Any thread (pure).
#include <optional>
#include <string>

struct WINDOW_PLACEMENT
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
};

std::wstring FormatWindowPlacement(const WINDOW_PLACEMENT& placement);
// Nothing for a text that is not a placement or has no area.
std::optional<WINDOW_PLACEMENT> ParseWindowPlacement(const std::wstring& text);
