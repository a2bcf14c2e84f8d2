#include "app/StartupDataFiles.h"

#include "engine/CZelkMainCore.h"
#include "filters/CCountryData.h"
#include "filters/CUsaGeoData.h"
#include "filters/CFilterUserAgent.h"
#include "filters/CSearchEngines.h"
#include "filters/CUserAgentList.h"
#include "foundation/BuiltinResources.h"
#include "foundation/TextCodec.h"
#include "processing/SchemesLoader.h"

namespace {

// The data files by name, each with the loader that takes its text.
struct DATA_FILE
{
    std::string_view name;
    bool (*load)(std::string_view text);
};

// The schemes become the registered stores and parsers; the core keeps the
// accepted document.
bool LoadSchemesFile(std::string_view text)
{
    const std::wstring document = FromUtf8(text);
    if (!LoadAllSchemes(document))
        return false;
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->SetSchemesXml(document);
    return true;
}

// The settings page's lists, then the random pool of the downloads.
bool LoadUserAgentsFile(std::string_view text)
{
    return theUserAgentList.LoadAgents(text) && theFilterUserAgent.LoadAgents(text);
}

bool LoadSearchEnginesFile(std::string_view text)
{
    return theSearchEngines.LoadXml(text);
}

// One text for both: the file counts as loaded only when each took it.
bool LoadCountriesFile(std::string_view text)
{
    const bool countries = theCountryData.Load(text);
    const bool states = theUsaGeoData.Load(text);
    return countries && states;
}

constexpr DATA_FILE kDataFiles[] = {
    {"schemes.xml", LoadSchemesFile},
    {"Engines.xml", LoadSearchEnginesFile},
    {"countries.xml", LoadCountriesFile},
    {"UserAgents.xml", LoadUserAgentsFile},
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
