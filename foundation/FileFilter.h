#pragma once
// The file-type filters of the open and save dialogs. In the string table a
// filter is "description#pattern#...#" with a second "#" at the end
// ("Text file (*.txt)#*.txt##"): pairs of a description and a pattern.
#include <string>
#include <string_view>
#include <vector>

struct FileFilterEntry
{
    std::wstring description;
    std::wstring pattern; // "*.txt", maybe "*.htm;*.html"
};

// The pairs of the text; an unpaired last part is dropped.
std::vector<FileFilterEntry> ParseFileFilter(std::wstring_view text);
// "description|pattern|..." as the toolkit's dialogs take it.
std::wstring FileDialogWildcard(const std::vector<FileFilterEntry>& entries);
// path with the extension of pattern ("*.csv" gives ".csv") when its file
// name has none; a pattern without a plain extension ("*.*") adds nothing.
std::wstring AddFilterExtension(const std::wstring& path, std::wstring_view pattern);
