#pragma once
// The settings lines of the project monitor panel, as the settings stores
// and the project flags say: for each item that changes, its state icon,
// whether it can be clicked, its caption and its text colour. Items that
// keep their look are left out, and so are the fields that stay.
//
// Reading never writes a setting. UI thread (it reads the string table).
#include "platform/Types.h"

#include <optional>
#include <string>
#include <vector>

struct MONITOR_PANEL_LINE
{
    int itemId = 0;
    std::optional<int> icon;
    std::optional<bool> enabled;
    std::optional<std::wstring> caption;
    std::optional<COLORREF> colour;
};

std::vector<MONITOR_PANEL_LINE> ReadMonitorPanelLines();
