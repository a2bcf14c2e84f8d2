#pragma once
// What the search-engine editor's list shows for one engine: the ten column
// texts and the row colours, from the engine's check status and absent
// properties. Every mark column is set to "*" or to empty on each refresh,
// so a mark that no longer holds goes away. Pure functions; any thread.
#include "filters/ZK_SEARCH_ENGINE.h"

#include <array>
#include <string>

enum class EngineRowColours
{
    BlackOnWhite,
    RedOnWhite,   // a check found something missing
    RedOnYellow,  // the test download failed
};

struct ENGINE_ROW
{
    std::array<std::wstring, 10> texts;
    EngineRowColours colours = EngineRowColours::BlackOnWhite;
};

ENGINE_ROW EngineRowTexts(const ZK_SEARCH_ENGINE& engine);
