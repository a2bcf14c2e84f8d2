#pragma once
// The United States geography in the USA page's two boxes: the states in
// data order, and the cities of the state the state box shows, which the
// city box also completes as the user types. Names compare exactly.
// UI thread.
#include <string_view>

class wxChoice;
class wxComboBox;

// Fills states with every state's name and selects the one named state,
// else the first. Nothing for a null box.
void FillStates(wxChoice* states, std::wstring_view state = {});
// Fills cities with the cities of the state selected in states (none for
// a state the data lacks), then sets its text to city, or selects the first
// city when city is empty. Nothing when either box is null.
void FillCities(const wxChoice* states, wxComboBox* cities, std::wstring_view city = {});
