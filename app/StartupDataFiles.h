#pragma once
// The data files the engine needs from the start (search engines, parser
// schemes, countries, user agents, the server's settings) and the loader
// each is handed to. The start-up update (CZelkUpdateSettings) fetches fresh
// copies and falls back to the built-in ones, all through ApplyDataFile.
// UI thread.
#include <string>
#include <string_view>

// Where a data file's text came from. Files from an update server or its
// cache may not name external parser libraries.
enum class DataFileOrigin
{
    Builtin,
    Update,
};

// True when the program has a loader for the data file of that name.
bool HasDataFileLoader(std::string_view name);

// Hands the UTF-8 text of one data file to the loader of its kind; true
// when the loader took it.
bool ApplyDataFile(std::string_view name, std::string_view text, DataFileOrigin origin);

// Applies the built-in copy of the data file; false when there is none or
// its loader refuses it.
bool ApplyBuiltinDataFile(std::string_view name);
