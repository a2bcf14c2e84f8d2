#pragma once
// Fills a choice control with the interface languages: "English" first (item
// data 0), then every language pack of the folder that fits this build
// (LanguagePacks.h), whose item data is its 1-based index in paths. The
// entry of the active pack (its path equals activePath) is selected, else
// English. UI thread.
#include <string>
#include <vector>

class wxChoice;

void FillLanguageCombo(wxChoice* combo, std::vector<std::wstring>& paths,
                       const std::wstring& packFolder, const std::wstring& activePath);
