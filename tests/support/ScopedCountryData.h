#pragma once
// The shipped country data loaded and its lookups installed for the scope,
// as the program has them after start-up; afterwards the data is empty and
// page decoding and the queue views have no lookups again.
#include "filters/CCountryData.h"
#include "filters/CountryByCodePage.h"
#include "filters/CountryDataLookups.h"
#include "foundation/BuiltinResources.h"
#include "foundation/CharsetNames.h"

#include <stdexcept>

class ScopedCountryData
{
public:
    ScopedCountryData()
    {
        const auto xml = FindBuiltinResource("countries.xml");
        if (!xml || !theCountryData.Load(*xml))
            throw std::runtime_error("the shipped countries.xml does not load");
        InstallCountryDataLookups();
    }
    ~ScopedCountryData()
    {
        SetCharsetLookup(nullptr);
        SetCountryByCodePageLookup(nullptr);
        theCountryData.Clear();
    }
    ScopedCountryData(const ScopedCountryData&) = delete;
    ScopedCountryData& operator=(const ScopedCountryData&) = delete;
};
