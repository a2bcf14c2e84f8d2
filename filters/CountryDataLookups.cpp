/*
 * Wires the country data into the charset-label and code-page hooks.
 */
#include "filters/CountryDataLookups.h"

#include "filters/CCountryData.h"
#include "filters/CountryByCodePage.h"
#include "foundation/CharsetNames.h"

void InstallCountryDataLookups()
{
    SetCharsetLookup([](std::wstring_view name) -> std::optional<std::uint32_t> {
        // Until the data has labels, nullopt lets the built-in label table answer.
        if (theCountryData.GetTables()->labels.empty())
            return std::nullopt;
        // Starts at 0, so the value returned below is set whatever FindCodePage does with it.
        std::uint32_t codePage = 0;
        theCountryData.FindCodePage(name, codePage);
        return codePage;
    });
    SetCountryByCodePageLookup(
        [](std::uint32_t codePage) { return theCountryData.GetCountryNameByCodePage(codePage); });
}
