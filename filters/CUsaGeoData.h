#pragma once
// The United States states with their codes and cities, from the "usageo"
// section of "countries.xml". The people search asks it for a state's code,
// the wizard's USA page for the states and a state's cities. Names compare
// exactly; where two states share a name, the first counts.
//
// Threads: Load swaps in a whole list, so it may run while any thread reads.
#include "filters/SettingsSnapshot.h"
#include "filters/UGS_DATA.h"

#include <string>
#include <string_view>
#include <vector>

class CUsaGeoData
{
public:
    using States = std::vector<UGS_DATA>;

    // The file's text (UTF-8, or UTF-16 with its byte-order mark). True when
    // it is XML with the root "COUNTRIES" whose "usageo" section holds a
    // state; the list is then exactly those states. Otherwise false and the
    // earlier list stays. A state needs a name and a code of two capital
    // letters A-Z, else it is left out with its cities; empty city names
    // are kept.
    bool Load(std::string_view xml);
    bool Load(std::wstring_view xml);
    void Clear();

    // Sets code to the code of the state named name; leaves it otherwise.
    void GetStateCode(std::wstring_view name, std::wstring& code) const;
    // The states' names in order.
    std::vector<std::wstring> GetStateNames() const;
    // The cities of the state named name; none for an unknown name.
    std::vector<std::wstring> GetCities(std::wstring_view name) const;

private:
    SettingsSnapshot<States> m_states;
};

extern CUsaGeoData theUsaGeoData;
