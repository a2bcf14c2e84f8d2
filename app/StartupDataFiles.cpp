#include "app/StartupDataFiles.h"

#include "engine/CZelkMainCore.h"
#include "filters/CCountryData.h"
#include "filters/CUsaGeoData.h"
#include "filters/CFilterUserAgent.h"
#include "filters/CSearchEngines.h"
#include "filters/CUserAgentList.h"
#include "filters/ServerSettingsMerge.h"
#include "foundation/BuiltinResources.h"
#include "foundation/TextCodec.h"
#include "processing/SchemeElement.h"
#include "processing/SchemesLoader.h"

#include <pugixml.hpp>

namespace {

// The data files by name, each with the loader that takes its text.
struct DATA_FILE
{
    std::string_view name;
    bool (*load)(std::string_view text, DataFileOrigin origin);
};

// A scheme that names an external parser library makes the program load
// code; only the user's own files may do that.
bool NamesExternalParser(std::string_view text)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return false;
    for (pugi::xml_node scheme : document.document_element().children("Scheme")) {
        const pugi::xml_node info = scheme.child("Info");
        if (info && !SchemeElement(info).Text("externalparser").empty())
            return true;
    }
    return false;
}

// The schemes become the registered stores and parsers; the core keeps the
// accepted document.
bool LoadSchemesFile(std::string_view text, DataFileOrigin origin)
{
    if (origin == DataFileOrigin::Update && NamesExternalParser(text))
        return false;
    const std::wstring document = FromUtf8(text);
    if (!LoadAllSchemes(document))
        return false;
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->SetSchemesXml(document);
    return true;
}

// The settings page's lists, then the random pool of the downloads.
bool LoadUserAgentsFile(std::string_view text, DataFileOrigin)
{
    return theUserAgentList.LoadAgents(text) && theFilterUserAgent.LoadAgents(text);
}

bool LoadSearchEnginesFile(std::string_view text, DataFileOrigin)
{
    return theSearchEngines.LoadXml(text);
}

// One text for both: the file counts as loaded only when each took it.
bool LoadCountriesFile(std::string_view text, DataFileOrigin)
{
    const bool countries = theCountryData.Load(text);
    const bool states = theUsaGeoData.Load(text);
    return countries && states;
}

bool LoadServerSettingsFile(std::string_view text, DataFileOrigin)
{
    return MergeServerSettings(text);
}

constexpr DATA_FILE kDataFiles[] = {
    {"Engines.xml", LoadSearchEnginesFile},
    {"schemes.xml", LoadSchemesFile},
    {"countries.xml", LoadCountriesFile},
    {"UserAgents.xml", LoadUserAgentsFile},
    {"settings.xml", LoadServerSettingsFile},
};

} // namespace

bool HasDataFileLoader(std::string_view name)
{
    for (const DATA_FILE& file : kDataFiles)
        if (file.name == name)
            return file.load != nullptr;
    return false;
}

bool ApplyDataFile(std::string_view name, std::string_view text, DataFileOrigin origin)
{
    for (const DATA_FILE& file : kDataFiles)
        if (file.name == name && file.load)
            return file.load(text, origin);
    return false;
}

bool ApplyBuiltinDataFile(std::string_view name)
{
    const auto text = FindBuiltinResource(name);
    return text && ApplyDataFile(name, *text, DataFileOrigin::Builtin);
}
