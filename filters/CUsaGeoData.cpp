/*
 * Holds the global list of US states. Load parses the "usageo" section with pugixml into a new
 * list and swaps it into the snapshot only when at least one state survives. Each getter takes one
 * snapshot and searches it linearly by exact name. The wide overload converts to UTF-8 and parses
 * the same way.
 */
#include "filters/CUsaGeoData.h"

#include "foundation/TextCodec.h"

#include <pugixml.hpp>

CUsaGeoData theUsaGeoData;

namespace {

// Two capital letters, as the search form's state field takes them.
bool IsStateCode(std::wstring_view code)
{
    return code.size() == 2 && code[0] >= L'A' && code[0] <= L'Z' && code[1] >= L'A' &&
           code[1] <= L'Z';
}

const UGS_DATA* FindState(const CUsaGeoData::States& states, std::wstring_view name)
{
    for (const UGS_DATA& state : states) {
        if (state.name == name)
            return &state;
    }
    return nullptr;
}

} // namespace

bool CUsaGeoData::Load(std::string_view xml)
{
    pugi::xml_document document;
    // An empty buffer or a parse failure returns before the old list is touched.
    if (xml.empty() || !document.load_buffer(xml.data(), xml.size()))
        return false;
    States states;
    for (const pugi::xml_node node :
         document.child("COUNTRIES").child("usageo").children("state")) {
        // A missing attribute reads as empty, which drops the state at the check below.
        UGS_DATA state{FromUtf8(node.attribute("name").value()),
                       FromUtf8(node.attribute("value").value()),
                       {}};
        if (state.name.empty() || !IsStateCode(state.code))
            continue;
        for (const pugi::xml_node city : node.children("city"))
            state.cities.push_back(FromUtf8(city.attribute("name").value()));
        states.push_back(std::move(state));
    }
    // A file with no valid state leaves the earlier list in place rather than emptying it.
    if (states.empty())
        return false;
    m_states.Set(std::move(states));
    return true;
}

bool CUsaGeoData::Load(std::wstring_view xml)
{
    return Load(std::string_view(ToUtf8(xml)));
}

void CUsaGeoData::Clear()
{
    m_states.Set(States());
}

void CUsaGeoData::GetStateCode(std::wstring_view name, std::wstring& code) const
{
    // The held snapshot keeps the state found below alive while its code is copied.
    const auto states = m_states.Get();
    if (const UGS_DATA* state = FindState(*states, name))
        code = state->code;
}

std::vector<std::wstring> CUsaGeoData::GetStateNames() const
{
    const auto states = m_states.Get();
    std::vector<std::wstring> names;
    for (const UGS_DATA& state : *states)
        names.push_back(state.name);
    return names;
}

std::vector<std::wstring> CUsaGeoData::GetCities(std::wstring_view name) const
{
    const auto states = m_states.Get();
    const UGS_DATA* state = FindState(*states, name);
    // The copy lets the caller keep the cities after the snapshot is released.
    return state ? state->cities : std::vector<std::wstring>();
}
