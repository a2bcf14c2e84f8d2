#pragma once
// The list of search-engine definitions and the work on "search://" URLs
// that follows from them: building a search's first URL, the real request
// behind a search URL, and the link page made of an engine's result page.
//
// The program has one list, theSearchEngines; the engine editor keeps a
// copy of its own. Any thread may read: readers take a snapshot of the
// engines (a whole list, never changed once published), so a list loaded or
// edited while download slots and parsing workers read leaves every reader
// with a consistent list. Changes (loading, import, adding, removing) swap
// in a new list under the object's lock. Regular expressions are compiled
// once per literal and shared read-only (RegExpCache).
#include "filters/ZK_SEARCH_ENGINE.h"
#include "foundation/CSectionDebug.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

// A "search://" URL taken apart. A new query has numbers 0 and texts empty.
struct SEARCH_QUERY
{
    std::uint32_t f = 0; // index of the first result on the page
    std::uint32_t m = 0; // result limit, 0 for none
    std::int32_t x = 0;  // paging values computed from f
    std::int32_t y = 0;
    std::wstring s; // the phrase, percent-encoded
    std::wstring a; // values found on the previous result page, decoded
    std::wstring b;
};

class CSearchEngines
{
public:
    using EngineList = std::vector<ZK_SEARCH_ENGINE>;
    using Snapshot = std::shared_ptr<const EngineList>;

    // The search template an engine gets when none is given.
    static constexpr const wchar_t* kDefaultZelkTemplate =
        L"search://%%U?s=%%s&f=%%f&x=%%x&y=%%y&a=%%a&b=%%b";

    // No engines; the full group list.
    CSearchEngines();
    CSearchEngines(const CSearchEngines&) = delete;
    CSearchEngines& operator=(const CSearchEngines&) = delete;

    // --- Groups: "*** All engines" and four other special groups, then the
    // country groups ("[de] Germany").
    // Rebuilds the list; with prune, only the country groups that some
    // engine's csGroup names exactly (case counts) stay.
    void FillGroups(bool prune);
    void AddGroup(const std::wstring& text);
    std::vector<std::wstring> GetGroups() const;

    // --- Engines.
    Snapshot GetEngines() const;
    // Replaces the whole list (the editor's copy, tests); the exclusion keys
    // are computed as reading the file would.
    void SetEngines(EngineList engines);
    std::optional<ZK_SEARCH_ENGINE> FindById(std::uint32_t id) const;
    // Compared without regard to case; none for an empty alias.
    std::optional<ZK_SEARCH_ENGINE> FindByAlias(std::wstring_view alias) const;
    void RemoveById(std::uint32_t id);
    // Appends a new engine ("New Engine", or a copy of the template named
    // "<name> [COPY]") with an id that no engine has, in the group when one
    // is given; returns it.
    ZK_SEARCH_ENGINE AddNewEngine(const ZK_SEARCH_ENGINE* templ = nullptr,
                                  const std::wstring* group = nullptr);
    // True when the URL lies in some engine's own domain (csExcludeMask at
    // uiURLLevel labels).
    bool IsSearchEngineUrl(std::wstring_view url) const;

    // --- Files. The XML is UTF-8: a root "SearchEngines" holding one
    // "Engine" element per engine, one attribute per field.
    // Reads (store false) or writes (store true) the record's attributes and
    // recomputes its exclusion key.
    static void ExchangeEngine(ZK_SEARCH_ENGINE& engine, pugi::xml_node node, bool store);
    // Keeps the old list when the text does not parse; true when the list
    // holds an engine afterwards.
    bool LoadXml(std::string_view xml);
    // False (nothing written) for an empty list.
    bool SaveXmlString(std::string& xml) const;
    bool SaveXmlFile(const std::wstring& path) const;
    // Reads a plain-text listing (UTF-8, or else Windows-1252; one field a
    // line, blocks separated by empty lines). On failure the list stays as it
    // was and failedBlock and failedLine (when given) receive the 1-based
    // numbers of the block and the file's line that failed.
    bool ImportFromText(std::string_view text, int* failedBlock = nullptr,
                        int* failedLine = nullptr);

    // --- "search://" URLs.
    std::optional<ZK_SEARCH_ENGINE> FindEngineOfUrl(std::wstring_view url) const;
    // True when the URL names an engine and carries a phrase.
    bool ParseSearchUrl(std::wstring_view url, SEARCH_QUERY& query, ZK_SEARCH_ENGINE& engine) const;
    // Every byte but A-Z, a-z and 0-9 as "%xx" (lower-case hex).
    static std::wstring UrlEncode(std::string_view bytes);
    // The first result page's search URL for the phrase with the engine of
    // that id; resultLimit (0: none) travels with every page of the search.
    // Empty for an unknown id or an empty phrase.
    std::wstring BuildStartUrl(std::uint32_t engineId, const std::wstring& phrase,
                               std::uint32_t resultLimit = 0) const;
    // The search URL of the query; empty in next mode when the next request
    // needs a value (a, b) this page did not give.
    static std::wstring BuildNextUrl(const SEARCH_QUERY& query, const ZK_SEARCH_ENGINE& engine,
                                     bool nextMode);
    // Sets x and y from the engine's formulas.
    static void ComputePaging(SEARCH_QUERY& query, const ZK_SEARCH_ENGINE& engine);
    // The http(s) address to download for a search URL; empty when it names
    // no engine, has no phrase, or the engine's template gives no sound
    // address.
    std::wstring BuildRequestUrl(std::wstring_view searchUrl) const;
    // Changes text by the RE_ bits of flags, in their fixed order.
    static void PostProcess(std::uint32_t flags, std::wstring& text);
    // The kept groups of expression's first match in page; empty when none.
    static void ExtractVariable(std::wstring& value, std::wstring_view page,
                                const std::wstring& expression, std::uint32_t flags,
                                std::uint32_t postFlags);
    // The link page made of a result page fetched from requestUrl (the
    // address the page really came from): its result links and a NEXT link
    // to the following search page. Empty when it lists no link.
    std::wstring BuildResultPage(std::wstring_view searchUrl, std::wstring_view page,
                                 std::wstring_view requestUrl) const;

private:
    void Publish(EngineList engines);

    mutable CSectionDebug m_lock{L"CSearchEngines::m_lock"};
    Snapshot m_engines;
    std::vector<std::wstring> m_groups;
};

extern CSearchEngines theSearchEngines;
