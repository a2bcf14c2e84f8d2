#include "app/StartupDataFiles.h"

#include "foundation/BuiltinResources.h"

namespace {

// The data files by name. Seam: their loaders (the schemes reader with the
// core's copy of the schemes, the search-engine list, the country and
// geography data, the user-agent lists) are their own pieces of work; a file
// whose loader is not built yet is not applied.
struct DATA_FILE
{
    std::string_view name;
    bool (*load)(std::string_view text);
};

bool NoLoaderYet(std::string_view)
{
    return false;
}

constexpr DATA_FILE kDataFiles[] = {
    {"schemes.xml", NoLoaderYet},
    {"Engines.xml", NoLoaderYet},
    {"countries.xml", NoLoaderYet},
    {"UserAgents.xml", NoLoaderYet},
};

} // namespace

bool ApplyDataFile(std::string_view name, std::string_view text)
{
    for (const DATA_FILE& file : kDataFiles)
        if (file.name == name)
            return file.load(text);
    return false;
}

void LoadBuiltinDataFiles()
{
    for (const DATA_FILE& file : kDataFiles)
        if (const auto text = FindBuiltinResource(file.name))
            ApplyDataFile(file.name, *text);
}
