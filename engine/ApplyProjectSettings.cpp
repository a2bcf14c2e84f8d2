/*
 * Turns the project settings into a runnable project on the engine core. A Choice snapshot of the
 * six collection flags decides which named parsers are needed. All of them are checked in the
 * registry before anything is attached, so a refusal leaves only the cleared core and an
 * initialized queue. Each Attach helper then clears the named parser's variables and filters, adds
 * the variables and filters the settings ask for, and hands the parser (and usually its result
 * store) to the core. The queue is sized last and filled with the start links.
 */
#include "engine/ApplyProjectSettings.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CurlCookieShare.h"
#include "engine/EngineNotify.h"
#include "engine/PendingProjectCalls.h"
#include "engine/ProjectStartLinks.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlEncoding.h"
#include "platform/Locale.h"
#include "platform/Tick.h"
#include "processing/CZelkParserBase.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Used when "UseJobLimit" is off, when its number is below 1, and for the queue left behind by a
// refused project.
constexpr int kDefaultJobLimit = 50000;
constexpr int kMostJobs = 1000000;

// Text id passed to the notification together with the fallback text below.
constexpr std::uint32_t kMissingSchemeText = 346;
constexpr wchar_t kMissingSchemeFallback[] =
    L"Configuration error: can't find required PARSER module.";
constexpr wchar_t kMessageTitle[] = L"Zelk 3";
constexpr std::uint32_t kMessageMs = 5000;
constexpr int kErrorStyle = 0x10; // the message box's error icon

constexpr std::uint32_t kUnknownStateText = 661;
constexpr wchar_t kUnknownStateFallback[] =
    L"The people search cannot start: the project's state is not one of the United States "
    L"states the program knows.";

// Numbers that differ only in these characters are one fax result.
constexpr wchar_t kFaxSeparators[] = L"-(). []+";

// An empty answer means the state name is unknown. ApplyProjectSettings refuses a people search on
// that.
std::wstring ProjectStateCode()
{
    return GetUsaStateCode(theProjectSettings.GetString(L"CUsaGeoState"));
}

// What the project collects.
struct Choice
{
    // The members read the settings when a Choice is built. ApplyProjectSettings builds one, so
    // every attach step sees the same flags, even though later steps write other project settings.
    bool usaGeo = theProjectSettings.GetBool(L"USAGeo");
    bool email = theProjectSettings.GetBool(L"ScanEmail");
    bool fax = theProjectSettings.GetBool(L"FaxHarvester");
    bool messengers = theProjectSettings.GetBool(L"ScanIMS");
    bool links = theProjectSettings.GetBool(L"ScanLinks");
    bool meta = theProjectSettings.GetBool(L"ScanMeta");

    bool PeopleSearch() const { return email && usaGeo; }

    // Same order as the attach calls in ApplyProjectSettings. For example, "USAGeo" with
    // "ScanEmail" and "FaxHarvester" on gives {"USAGEO", "FAXSearch2"}, with no "Queue".
    std::vector<std::wstring> Schemes() const
    {
        std::vector<std::wstring> names;
        if (!usaGeo)
            names.emplace_back(L"Queue");
        if (email)
            names.emplace_back(usaGeo ? L"USAGEO" : L"EmailAddresses");
        if (fax)
            names.emplace_back(L"FAXSearch2");
        if (messengers)
            names.emplace_back(L"IM_Messengers");
        if (links)
            names.emplace_back(L"LinksSearch");
        if (meta)
            names.emplace_back(L"MetaTags");
        return names;
    }
};

// Starts null, so a name that Lookup does not fill in comes back as null. AllSchemesRegistered
// relies on that.
CZelkParserBase* FindParser(const std::wstring& name)
{
    CZelkParserBase* parser = nullptr;
    theZelkManager.Lookup(name, parser);
    return parser;
}

// The registered filter of that name with its settings read; null when none.
CZelkFilterBase* LoadedFilter(const std::wstring& name)
{
    CZelkFilterBase* filter = nullptr;
    if (theZelkManager.Lookup(name, filter))
        filter->LoadSettings();
    return filter;
}

// Stops at the first name the registry lacks.
bool AllSchemesRegistered(const Choice& choice)
{
    for (const std::wstring& name : choice.Schemes()) {
        if (!FindParser(name))
            return false;
    }
    return true;
}

void AttachWithStore(CZelkMainCore& core, CZelkParserBase& parser)
{
    core.AddParser(&parser);
    core.AddResultsContainer(parser.GetResults());
}

// A parser whose settings come only from its scheme: fresh variables, no
// result filters.
void AttachPlain(CZelkMainCore& core, const wchar_t* name)
{
    // Called only for names listed by Schemes, which AllSchemesRegistered has already found, so
    // the lookup is not null here. Variables are applied after attaching, with none added, so the
    // scheme's own settings stand.
    CZelkParserBase* parser = FindParser(name);
    parser->DeleteAllVariables();
    parser->ClearFilters();
    AttachWithStore(core, *parser);
    parser->ApplyVariables();
}

// The link parser is attached without its result store, and its variables are left as they were.
void AttachLinkParser(CZelkMainCore& core)
{
    CZelkParserBase* parser = FindParser(L"Queue");
    core.AddParser(parser);
    parser->ClearFilters();
}

// "EmailAddresses" is looked up even when "USAGeo" is on, where Schemes does not require it; hence
// the null check. With "USAGeo", parser is switched to "USAGEO" before the syntax filter,
// ApplyVariables and the attach, so those steps go to "USAGEO".
void AttachEmailParser(CZelkMainCore& core, const Choice& choice)
{
    CZelkParserBase* parser = FindParser(L"EmailAddresses");
    if (parser) {
        parser->ClearFilters();
        parser->DeleteAllVariables();
        if (theProjectSettings.GetBool(L"EmailByCountry")) {
            if (CZelkFilterBase* country = LoadedFilter(L"CountryFilter")) {
                parser->AddFilter(country);
                // The country filter is also added to the core only when one of the queue-level
                // country options is set.
                if (theProjectSettings.GetBool(L"CUseQueueCharset") ||
                    theProjectSettings.GetBool(L"CUseQueueLang") ||
                    theProjectSettings.GetBool(L"CUseQueueTLD"))
                    core.AddFilter(country);
            }
        }
    }
    if (choice.usaGeo) {
        parser = FindParser(L"USAGEO");
        // Cleared too, so filters do not pile up from project to project.
        parser->ClearFilters();
        parser->DeleteAllVariables();
        std::wstring city;
        // Trimmed, then form-encoded into city. AddStartLinks encodes the city the same way for
        // the start links.
        UrlEncodeForm(platform::Trim(theProjectSettings.GetString(L"CUsaGeoCity")), city);
        parser->AddVariable(L"<%CITY%>", city);
        parser->AddVariable(L"<%STATE_CODE%>", ProjectStateCode());
    }
    if (theProjectSettings.GetBool(L"ValidateEmail"))
        parser->AddFilter(LoadedFilter(L"FilterEmailSyntax"));
    parser->ApplyVariables();
    AttachWithStore(core, *parser);
}

void AttachFaxParser(CZelkMainCore& core)
{
    CZelkParserBase* parser = FindParser(L"FAXSearch2");
    parser->ClearFilters(); // the fax filter is added afresh below
    AttachWithStore(core, *parser);
    // The store and its formula are optional. Without a store, or when its formula is not a
    // CZelkSimpleFormula, the separator setting is skipped. With "FaxNoRepeatingNumbers" off, the
    // formula gets an empty set of symbols.
    if (CZelkResultsBase* store = parser->GetResults()) {
        if (auto* formula = dynamic_cast<CZelkSimpleFormula*>(store->GetFormula()))
            formula->SetRemoveSymbols(
                theProjectSettings.GetBool(L"FaxNoRepeatingNumbers") ? kFaxSeparators : L"");
    }
    parser->AddFilter(LoadedFilter(L"FAXFilter"));
    // Run after attaching, so the mask variable is applied to the parser the core now holds.
    ApplyFaxMask();
}

// Which tags are kept is the meta filter's choice.
void AttachMetaParser(CZelkMainCore& core)
{
    AttachPlain(core, L"MetaTags");
    // AttachPlain has already cleared the filters and applied the variables; the meta filter goes
    // on afterwards.
    FindParser(L"MetaTags")->AddFilter(LoadedFilter(L"filter.Meta"));
}

void AttachLinksParser(CZelkMainCore& core)
{
    CZelkParserBase* parser = FindParser(L"LinksSearch");
    parser->DeleteAllVariables();
    parser->ClearFilters();
    core.AddParser(parser);
    // Without a result store, only the parser is attached, and neither link filter is added.
    if (CZelkResultsBase* store = parser->GetResults()) {
        store->ClearFilters(false); // the filters stay the registry's
        store->AddFilter(LoadedFilter(L"filter.Links"));
        parser->AddFilter(LoadedFilter(L"filter.AbsolutePaths"));
        core.AddResultsContainer(store);
    }
    parser->ApplyVariables();
}

// Empties the queue and sizes it for the job limit, which is kept within
// its bounds.
void SizeQueue(CZelkQueueBase& queue)
{
    // For example, "UseJobLimit" with "ProjectLimit" 0 gives 50000, and with 2000000 gives
    // 1000000; the clamped value is written back. With "UseJobLimit" off the queue gets 50000 and
    // "ProjectLimit" is left alone.
    int limit = kDefaultJobLimit;
    if (theProjectSettings.GetBool(L"UseJobLimit")) {
        limit = theProjectSettings.GetNumber(L"ProjectLimit");
        if (limit < 1)
            limit = kDefaultJobLimit;
        else if (limit > kMostJobs)
            limit = kMostJobs;
        theProjectSettings.SetNumber(L"ProjectLimit", limit);
    }
    queue.Initialize(static_cast<std::uint32_t>(limit));
}

bool AddStartItem(CZelkQueueBase& queue, const std::wstring& url)
{
    auto item = std::make_unique<ZK_JOB>();
    item->url = url;
    // A zero answer means the queue refused the item. Only the people search stops on that.
    return queue.AddItem(item, JS_WAITING) != 0;
}

// The people search reaches pages of one service only: the crawl limits and
// page filters that would stand in its way are switched off.
void PreparePeopleSearchSettings()
{
    // Written into theProjectSettings and not restored afterwards, so the project keeps these
    // values after the people search is set up.
    theProjectSettings.SetBool(L"DPS_NoLimit", true);
    for (const wchar_t* name :
         {L"DPS_LimitByFolder", L"DPL_UseLimit", L"DPD_UseLimit", L"DPD_NoExternal",
          L"CUseEmailTLD", L"CUseEmailDTLD", L"CUseEmailCharset", L"CUseEmailLang",
          L"CUseQueueTLD", L"CUseQueueCharset", L"CUseQueueLang", L"UseKeywordsFilter",
          L"AuthBasicHTTP", L"AuthWebForm"})
        theProjectSettings.SetBool(name, false);
}

void AddStartLinks(CZelkQueueBase& queue, const Choice& choice)
{
    if (choice.PeopleSearch()) {
        PreparePeopleSearchSettings();
        std::wstring city;
        UrlEncodeForm(platform::Trim(theProjectSettings.GetString(L"CUsaGeoCity")), city);
        const std::wstring state = ProjectStateCode();
        // Seeded from the tick count, so separate starts usually seed PeopleSearchStartLinks
        // differently.
        std::mt19937 random(platform::TickCount());
        for (const std::wstring& link : PeopleSearchStartLinks(city, state, random)) {
            if (!AddStartItem(queue, link))
                break; // the job limit is reached
        }
    } else if (theProjectSettings.GetBool(L"UseUrl")) {
        // A single trimmed address; whether the queue accepts it is not checked.
        AddStartItem(queue, platform::Trim(theProjectSettings.GetString(L"InitialUrl")));
    } else if (theProjectSettings.GetBool(L"UseSearch")) {
        // Every link is offered, and refusals are ignored.
        for (const std::wstring& link : SearchStartLinks(
                 theProjectSettings.GetString(L"SearchEngines"),
                 theProjectSettings.GetString(L"SearchPhrase"), BuildSearchStartUrl))
            AddStartItem(queue, link);
    }
}

} // namespace

void ApplyFaxMask()
{
    CZelkParserBase* parser = FindParser(L"FAXSearch2");
    if (!parser)
        return;
    parser->DeleteAllVariables();
    parser->AddVariable(L"<%MASK%>", theProjectSettings.GetString(L"FaxNumbersMask"));
    parser->ApplyVariables();
}

bool ApplyProjectSettings(CZelkMainCore& core)
{
    // A web login and its cookies belong to the project they were made for.
    theTransientSettings.SetBool(L"IsWebAuthorized", false);
    // These resets, ClearProject and ReloadResultsLimit all come before the checks, so a refused
    // project still starts from an emptied core.
    EmptySharedDownloadCookies();
    core.ClearProject();
    ReloadResultsLimit();
    const Choice choice;
    const bool schemesMissing = !AllSchemesRegistered(choice);
    // A people search without a known state would ask the service for
    // nothing: refused before any request is made.
    if (schemesMissing || (choice.PeopleSearch() && ProjectStateCode().empty())) {
        EngineNotify::Notification(
            0, schemesMissing ? kMissingSchemeText : kUnknownStateText, kMessageTitle,
            schemesMissing ? kMissingSchemeFallback : kUnknownStateFallback, kMessageMs,
            kErrorStyle);
        core.GetQueue().Initialize(kDefaultJobLimit);
        return false;
    }
    // Same order as Schemes.
    if (!choice.usaGeo)
        AttachLinkParser(core);
    if (choice.email)
        AttachEmailParser(core, choice);
    if (choice.fax)
        AttachFaxParser(core);
    if (choice.messengers)
        AttachPlain(core, L"IM_Messengers");
    if (choice.links)
        AttachLinksParser(core);
    if (choice.meta)
        AttachMetaParser(core);
    // Sizing empties the queue, so it has to come before the start links are added, or they would
    // be lost.
    SizeQueue(core.GetQueue());
    AddStartLinks(core.GetQueue(), choice);
    return true;
}
