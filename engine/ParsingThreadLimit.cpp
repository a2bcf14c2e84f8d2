/*
 * Example: 4 slots give 8; with CustomPTLimit on and NumParsingThreads at 3 the result is 3, while
 * 0 there falls back to 8.
 */
#include "engine/ParsingThreadLimit.h"

#include "foundation/GlobalSettings.h"

int ParsingThreadLimit(int slots)
{
    const int custom = theAppSettings.GetNumber(L"NumParsingThreads");
    if (theAppSettings.GetBool(L"CustomPTLimit") && custom > 0)
        return custom;
    return 2 * slots;
}
