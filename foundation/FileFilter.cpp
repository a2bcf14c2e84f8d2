/*
 * Splits a string-table filter text into description and pattern pairs, joins the pairs into the
 * dialogs' wildcard, and derives an extension from one chosen pattern; no function keeps state.
 */
#include "foundation/FileFilter.h"

#include "foundation/CFilePath.h"

std::vector<FileFilterEntry> ParseFileFilter(std::wstring_view text)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        // min turns find's npos into the end of the text, so a last part without its "#" still
        // counts; an empty part, as at the closing "##", ends the parse.
        const std::size_t end = std::min(text.find(L'#', start), text.size());
        if (end == start)
            break; // the closing "##"
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FileFilterEntry> entries;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        entries.push_back({parts[i], parts[i + 1]});
    return entries;
}

std::wstring FileDialogWildcard(const std::vector<FileFilterEntry>& entries)
{
    std::wstring wildcard;
    for (const FileFilterEntry& entry : entries) {
        if (!wildcard.empty())
            wildcard += L'|';
        wildcard += entry.description + L'|' + entry.pattern;
    }
    return wildcard;
}

std::wstring AddFilterExtension(const std::wstring& path, std::wstring_view pattern)
{
    std::wstring extension;
    // Only the first pattern before ";" counts, with wildcards dropped: "*.htm;*.html" gives
    // ".htm", and "*.*" gives ".", which is too short to add.
    for (wchar_t c : pattern.substr(0, pattern.find(L';'))) {
        if (c != L'*' && c != L'?')
            extension += c;
    }
    if (extension.size() < 2 || extension[0] != L'.' || !CFilePath(path).GetExtension().empty())
        return path;
    return path + extension;
}
