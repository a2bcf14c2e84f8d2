/*
 * Turns one engine into the list row's ten texts and its colours. Column 0 holds a status mark,
 * followed by the name, three check marks, two dates, two absent marks and the last error.
 */
#include "config/searchengines/EngineRowTexts.h"

namespace {

std::wstring Mark(std::uint32_t bits, std::uint32_t bit)
{
    return (bits & bit) != 0 ? L"*" : L"";
}

} // namespace

ENGINE_ROW EngineRowTexts(const ZK_SEARCH_ENGINE& engine)
{
    using E = ZK_SEARCH_ENGINE;
    const std::uint32_t status = engine.uiCheckStatus;
    ENGINE_ROW row;
    // Exact equality is tested first, so a status of host-not-found alone gets "*!!" on yellow.
    // Any other status above CHECK_GOOD gets "**" on white, and the rest keep black on white with
    // an empty mark.
    if (status == E::CHECK_HOST_NOT_FOUND) {
        row.texts[0] = L"*!!";
        row.colours = EngineRowColours::RedOnYellow;
    } else if (status > E::CHECK_GOOD) {
        row.texts[0] = L"**";
        row.colours = EngineRowColours::RedOnWhite;
    }
    row.texts[1] = engine.csName;
    row.texts[2] = Mark(status, E::CHECK_RESULTS);
    row.texts[3] = Mark(status, E::CHECK_PAGES);
    row.texts[4] = Mark(status, E::CHECK_NEXT);
    row.texts[5] = engine.csCheckDate;
    row.texts[6] = engine.csUpdateDate;
    row.texts[7] = Mark(engine.uiAbsentProperties, E::ABSENT_PAGES);
    row.texts[8] = Mark(engine.uiAbsentProperties, E::ABSENT_NEXT);
    row.texts[9] = engine.LastError;
    return row;
}
