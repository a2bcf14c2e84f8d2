#pragma once
// "CountryFilter": keeps the e-mail addresses and the links of pages of the
// chosen character-set groups, domain zones, languages or keywords.
//
// Two sides, each with its own tests and its own OR or AND:
// - e-mail (AcceptResult, a result filter of the e-mail parser): the page's
//   code page, the address's zone, the page host's zone, the page language,
//   a keyword on the page;
// - queue (CheckDocument, a document filter): the page's code page, its
//   host's zone, its language, a keyword; a failing page keeps its results
//   but its links do not enter the queue. Start pages are never held back.
// Each test can be inverted. Zones and languages compare without case; a
// language item matches the page language itself or its prefix before "-"
// or "_" ("en" matches "en-gb", "ar" does not match "es-ar"); a page without
// a language passes the language test.
//
// Settings (project): "CUse…"/"CNot…" per test, "CEmailAndLogic",
// "CQueueAndLogic", and the TAB-separated lists "CEmailCharset",
// "CQueueCharset" (group codes), "CEmailTLD", "CEmailDTLD", "CQueueTLD",
// "CEmailLang", "CQueueLang" (items may join codes with "|"),
// "CEmailKeyword", "CQueueKeyword".
//
// Threads: the parsing workers call AcceptResult and CheckDocument at once;
// LoadSettings may run meanwhile and swaps in whole settings. The page tests
// of the e-mail side are answered once per page and worker, not per address.
#include "filters/CZelkFilterBase.h"
#include "filters/SettingsSnapshot.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class CCountryFilter : public CZelkFilterBase
{
public:
    struct Test
    {
        bool use = false;
        bool invert = false;
    };

    // Lists are lower case; empty items are left out.
    struct Settings
    {
        bool emailAnd = false;
        bool queueAnd = false;
        Test emailCharset, emailTld, emailDtld, emailLang, emailKeyword;
        Test queueCharset, queueTld, queueLang, queueKeyword;
        std::unordered_set<std::uint32_t> emailCodePages, queueCodePages;
        std::vector<std::wstring> emailTlds, emailDtlds, emailLangs, emailKeywords;
        std::vector<std::wstring> queueTlds, queueLangs, queueKeywords;
    };

    CCountryFilter() : CZelkFilterBase(L"CountryFilter") {}

    void Reset() override;
    void LoadSettings() override;
    bool AcceptResult(const std::wstring& document, const ZK_JOB& job, const std::wstring& linkBase,
                      std::vector<std::wstring>& fields) override;
    bool CheckDocument(const std::wstring& document, const ZK_JOB& job, bool& addResults,
                       bool& addLinks) override;

    // The items of a TAB-separated list text, lower case; with bars, items
    // are split again at "|".
    static std::vector<std::wstring> ReadList(std::wstring_view text, bool bars);
    // text ends with a non-empty item (both as given).
    static bool EndsWithAny(std::wstring_view text, const std::vector<std::wstring>& items);
    // lowerText holds an item.
    static bool ContainsAnyKeyword(std::wstring_view lowerText,
                                   const std::vector<std::wstring>& items);
    // An item equals language or is its prefix before "-" or "_".
    static bool MatchLanguage(std::wstring_view language, const std::vector<std::wstring>& items);

protected:
    ~CCountryFilter() override = default;

private:
    SettingsSnapshot<Settings> m_settings;
};
