// Crawls a site headless with the engine as a project would, and prints what
// the result stores hold: one line per result (the store's name, then its
// fields, tab-separated, each on one line; the page field holds the page's
// URL), then one line
// with the pages processed, the results, the seconds and the pages per
// second. A measuring tool, not a feature of the program.
//
// Usage: bench_crawl [URL] [--threads N] [--parsers N] [--depth N]
//                          [--schemes A,B,...] [--settings FILE] [--engines FILE]
//                          [--page-limit KB]
//   --threads   parallel downloads, 1 to 50 (default 50)
//   --parsers   the parsing limit, 1 to 1000 (default the program's: twice
//               the downloads)
//   --depth     link depth limit from the start page (default none)
//   --schemes   the shipped schemes to run (default Queue, EmailAddresses,
//               FAXSearch2, MetaTags, LinksSearch, IM_Messengers); without
//               Queue only the start page is fetched
//   --settings  a project settings file read first; its schemes count
//               unless --schemes is given; without a URL its start links
//               count (a keyword search: "UseSearch", "SearchPhrase",
//               "SearchEngines", "SELimit")
//   --engines   the search-engine list (an Engines.xml file) instead of the
//               shipped one
//   --page-limit  pages larger than KB kilobytes are not parsed; 0 parses
//               every page (default the program's own limit)
// Exit code 0, or 2 for a wrong command line or a project that cannot be
// assembled.
#include "bench/RunEndListener.h"
#include "engine/AppSettingsDefaults.h"
#include "engine/ApplyProjectSettings.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/EngineGlobals.h"
#include "filters/CCountryData.h"
#include "filters/CNewProtocolManager.h"
#include "filters/CountryDataLookups.h"
#include "filters/CSearchEngines.h"
#include "engine/NewProjectDefaults.h"
#include "filters/LinkFilters.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/UrlHelpers.h"
#include "processing/CZelkResultsBase.h"
#include "processing/SchemesLoader.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options
{
    std::wstring url;
    int threads = 50;
    std::optional<int> parsers;
    std::optional<int> depth;
    std::optional<int> pageLimitKb;
    std::optional<std::vector<std::wstring>> schemes;
    std::wstring settingsFile;
    std::string enginesFile;
};

// The project settings that attach each shipped scheme.
const std::map<std::wstring, std::vector<const wchar_t*>> kSchemeSettings = {
    {L"Queue", {}},
    {L"EmailAddresses", {L"ScanEmail"}},
    {L"USAGEO", {L"ScanEmail", L"USAGeo"}},
    {L"FAXSearch2", {L"FaxHarvester"}},
    {L"MetaTags", {L"ScanMeta"}},
    {L"LinksSearch", {L"ScanLinks"}},
    {L"IM_Messengers", {L"ScanIMS"}},
};

// A field's text on the result's one line: its tabs and line breaks become
// spaces.
std::wstring OneLine(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c == L'\t' || c == L'\r' || c == L'\n')
            c = L' ';
    }
    return text;
}

void Print(const std::wstring& line)
{
    const std::string bytes = ToUtf8(line) + "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void Fail(const std::string& text)
{
    std::fprintf(stderr, "crawl: %s\n", text.c_str());
    std::fprintf(stderr, "usage: crawl [URL] [--threads N] [--parsers N] [--depth N] "
                         "[--schemes A,B,...] [--settings FILE] [--engines FILE] "
                         "[--page-limit KB]\n");
}

bool ReadNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (!*text || *end || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

std::vector<std::wstring> SplitNames(const std::wstring& text)
{
    std::vector<std::wstring> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(L',', start);
        names.push_back(text.substr(start, comma - start));
        if (comma == std::wstring::npos)
            return names;
        start = comma + 1;
    }
}

bool ReadOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int number = 0;
        if (arg == "--threads" && hasValue && ReadNumber(argv[++i], 1, 50, number)) {
            options.threads = number;
        } else if (arg == "--parsers" && hasValue && ReadNumber(argv[++i], 1, 1000, number)) {
            options.parsers = number;
        } else if (arg == "--depth" && hasValue && ReadNumber(argv[++i], 0, 1000000, number)) {
            options.depth = number;
        } else if (arg == "--page-limit" && hasValue &&
                   ReadNumber(argv[++i], 0, 1000000, number)) {
            options.pageLimitKb = number;
        } else if (arg == "--schemes" && hasValue) {
            options.schemes = SplitNames(FromUtf8(argv[++i]));
            for (const std::wstring& name : *options.schemes) {
                if (!kSchemeSettings.contains(name)) {
                    Fail("unknown scheme " + ToUtf8(name));
                    return false;
                }
            }
        } else if (arg == "--settings" && hasValue) {
            options.settingsFile = FromUtf8(argv[++i]);
        } else if (arg == "--engines" && hasValue) {
            options.enginesFile = argv[++i];
        } else if (arg.rfind("--", 0) != 0 && options.url.empty()) {
            options.url = FromUtf8(arg);
        } else {
            Fail("cannot read " + arg);
            return false;
        }
    }
    if (options.url.empty() && options.settingsFile.empty()) {
        Fail("no URL");
        return false;
    }
    return true;
}

bool PrepareSettings(const Options& options)
{
    // The program's own defaults first, so the run skips what it skips.
    RegisterAppDefaults();
    RegisterNewProjectDefaults();
    theAppSettings.SetNumber(L"MaxThreads", options.threads);
    if (options.parsers) {
        theAppSettings.SetBool(L"CustomPTLimit", true);
        theAppSettings.SetNumber(L"NumParsingThreads", *options.parsers);
    }
    if (options.pageLimitKb) {
        theAppSettings.SetBool(L"UseDocumentSizeLimit", *options.pageLimitKb > 0);
        theAppSettings.SetNumber(L"MaxScanDocumentSize", *options.pageLimitKb);
    }
    // --threads says how many pages download at once, also on a one-host
    // site, which the default per-site limit would hold to two.
    theAppSettings.SetBool(L"DLAlgoritm2", false);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theAppSettings.SetNumber(L"DLAttempts", 2);
    if (!options.settingsFile.empty() && !theProjectSettings.LoadFromFile(options.settingsFile)) {
        Fail("cannot read the settings file " + ToUtf8(options.settingsFile));
        return false;
    }
    if (!options.url.empty()) {
        theProjectSettings.SetBool(L"UseUrl", true);
        theProjectSettings.SetString(L"InitialUrl", options.url);
    } else if (!theProjectSettings.GetBool(L"UseSearch")) {
        Fail("no URL, and the settings start no search");
        return false;
    }
    if (options.depth) {
        theProjectSettings.SetBool(L"DPL_UseLimit", true);
        theProjectSettings.SetNumber(L"DPL_Limit", *options.depth);
    }
    if (!options.schemes && !options.settingsFile.empty())
        return true;
    const std::vector<std::wstring> schemes = options.schemes.value_or(std::vector<std::wstring>{
        L"Queue", L"EmailAddresses", L"FAXSearch2", L"MetaTags", L"LinksSearch",
        L"IM_Messengers"});
    for (const auto& [name, settings] : kSchemeSettings) {
        for (const wchar_t* setting : settings)
            theProjectSettings.SetBool(setting, false);
    }
    bool followLinks = false;
    for (const std::wstring& name : schemes) {
        followLinks = followLinks || name == L"Queue";
        for (const wchar_t* setting : kSchemeSettings.at(name))
            theProjectSettings.SetBool(setting, true);
    }
    if (!followLinks) {
        // The link scheme always runs; a queue of one keeps to the start page.
        theProjectSettings.SetBool(L"UseJobLimit", true);
        theProjectSettings.SetNumber(L"ProjectLimit", 1);
    }
    return true;
}

bool LoadShippedSchemes()
{
    const auto bytes = FindBuiltinResource("schemes.xml");
    std::wstring failure = L"no built-in schemes";
    if (bytes && LoadAllSchemes(FromUtf8(*bytes), &failure))
        return true;
    Fail(ToUtf8(failure));
    return false;
}

// The shipped country data, which page decoding and the country filter ask.
bool LoadShippedCountries()
{
    InstallCountryDataLookups();
    const auto bytes = FindBuiltinResource("countries.xml");
    if (bytes && theCountryData.Load(*bytes))
        return true;
    Fail("no built-in country data");
    return false;
}

// The shipped search engines, or those of the file.
bool LoadSearchEngines(const Options& options)
{
    SetKnownSchemeQuery(&CNewProtocolManager::IsKnownScheme);
    std::string xml;
    if (options.enginesFile.empty()) {
        if (const auto shipped = FindBuiltinResource("Engines.xml"))
            xml = *shipped;
    } else {
        std::ifstream file(options.enginesFile, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        xml = bytes.str();
    }
    if (theSearchEngines.LoadXml(xml))
        return true;
    Fail("no search engines in " +
         (options.enginesFile.empty() ? std::string("the shipped list") : options.enginesFile));
    return false;
}

// One line per stored result; the number of results.
int PrintResults(const CZelkMainCore& core)
{
    int results = 0;
    for (CZelkResultsBase* store : core.GetResultsList()) {
        const int linkField = store->GetLinkField();
        for (int index = 0; index < store->GetRowCount(); ++index) {
            const auto row = store->GetRow(index);
            if (!row)
                continue;
            std::wstring line = store->GetName();
            for (std::size_t field = 0; field < row->fields.size(); ++field) {
                std::wstring text = row->fields[field];
                if (static_cast<int>(field) == linkField) {
                    if (const auto page = store->GetRowJob(index))
                        text = page->url;
                }
                line += L'\t' + OneLine(std::move(text));
            }
            Print(line);
            ++results;
        }
    }
    return results;
}

int ProcessedPages(const CZelkQueueBase& queue)
{
    int waiting = 0;
    int all = 0;
    int skipped = 0;
    int bad = 0;
    queue.GetCounters(waiting, all, skipped, bad);
    return all - waiting - skipped - bad;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options) || !PrepareSettings(options) || !LoadShippedSchemes() ||
        !LoadShippedCountries() || !LoadSearchEngines(options))
        return 2;

    RunEndListener listener;
    EngineGlobals::Create();
    RegisterLinkFilters();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    core.SetMainWindow(true);
    if (!ApplyProjectSettings(core)) {
        EngineGlobals::Destroy();
        return 2;
    }

    const double seconds = listener.RunToEnd(core);
    const int results = PrintResults(core);
    const int pages = ProcessedPages(core.GetQueue());
    std::printf("pages %d\tresults %d\tseconds %.3f\tpages/s %.1f\n", pages, results, seconds,
                seconds > 0 ? pages / seconds : 0.0);
    std::fflush(stdout);
    if (!EngineGlobals::Destroy())
        _exit(0); // parsing workers still run: no static destruction under them
    return 0;
}
