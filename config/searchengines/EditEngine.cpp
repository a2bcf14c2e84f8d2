/*
 * Edits one engine of a list through a copy of its engine vector, so that an unknown id or an edit
 * answering false leaves the published list untouched.
 */
#include "config/searchengines/EditEngine.h"

#include <algorithm>

bool EditEngine(CSearchEngines& list, std::uint32_t id,
                const std::function<bool(ZK_SEARCH_ENGINE&)>& edit)
{
    CSearchEngines::EngineList engines = *list.GetEngines();
    const auto engine = std::find_if(engines.begin(), engines.end(),
                                     [id](const ZK_SEARCH_ENGINE& e) { return e.uiUniqueID == id; });
    if (engine == engines.end() || !edit(*engine))
        return false;
    list.SetEngines(std::move(engines));
    return true;
}
