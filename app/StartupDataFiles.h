#pragma once
// The data files the engine needs from the start (parser schemes, search
// engines, countries, user agents) and the loader each is handed to. The
// start-up update fetches fresh copies and falls back to these built-in
// ones; until it exists, start-up loads the built-in copies straight away,
// through the same ApplyDataFile. UI thread.
#include <string>
#include <string_view>

// Hands the text of one data file to the loader of its kind; true when the
// loader took it.
bool ApplyDataFile(std::string_view name, std::string_view text);

// Applies the built-in copy of every data file the program ships.
void LoadBuiltinDataFiles();
