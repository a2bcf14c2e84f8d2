/*
 * Fills the USA page's state choice and city combo box from theUsaGeoData, turning its wide-string
 * lists into wxArrayString; the cities come from whatever state is selected, so FillCities gives
 * the right list only after the state box holds its selection.
 */
#include "config/UsaGeoLists.h"

#include "filters/CUsaGeoData.h"

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/combobox.h>

namespace {

wxArrayString ToArray(const std::vector<std::wstring>& texts)
{
    wxArrayString array;
    array.reserve(texts.size());
    for (const std::wstring& text : texts)
        array.push_back(text);
    return array;
}

} // namespace

void FillStates(wxChoice* states, std::wstring_view state)
{
    if (!states)
        return;
    states->Set(ToArray(theUsaGeoData.GetStateNames()));
    if (states->IsEmpty())
        return;
    // FindString with true compares case-sensitively; an empty name skips the lookup, and an empty
    // or unknown name falls back to the first state.
    const int found = state.empty() ? wxNOT_FOUND : states->FindString(wxString(std::wstring(state)), true);
    states->SetSelection(found != wxNOT_FOUND ? found : 0);
}

void FillCities(const wxChoice* states, wxComboBox* cities, std::wstring_view city)
{
    if (!states || !cities)
        return;
    const int state = states->GetSelection();
    // No selected state empties the city list instead of querying the data.
    const wxArrayString names =
        ToArray(state == wxNOT_FOUND ? std::vector<std::wstring>()
                                     : theUsaGeoData.GetCities(states->GetString(state).ToStdWstring()));
    cities->Set(names);
    cities->AutoComplete(names);
    // ChangeValue sets the text without sending a text event, and a city that is not in the list
    // is still kept as given.
    if (!city.empty())
        cities->ChangeValue(wxString(std::wstring(city)));
    else if (!names.empty())
        cities->SetSelection(0);
    else
        cities->ChangeValue(wxString());
}
