#pragma once
// Changes one engine of a list in place of its record: the list is
// republished only when edit answers true. False when no engine has the id
// or nothing changed. UI thread (the editor's working list).
#include "filters/CSearchEngines.h"

#include <cstdint>
#include <functional>

bool EditEngine(CSearchEngines& list, std::uint32_t id,
                const std::function<bool(ZK_SEARCH_ENGINE&)>& edit);
