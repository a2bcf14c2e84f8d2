#pragma once
// One search-engine definition: how to ask the engine for a phrase, how to
// read its result pages and which domain is its own. A value type; the list
// (CSearchEngines) owns its records and hands out copies or read-only
// snapshots.
#include <cstdint>
#include <string>

// Bits of the RE_ flag words: the capture groups kept from a match and the
// clean-up of a page or of an extracted text.
enum SearchRegExpFlags : std::uint32_t
{
    RE_NO_LONGEST = 0x1,
    RE_MATCH_1 = 0x2,
    RE_MATCH_2 = 0x4,
    RE_MATCH_3 = 0x8,
    RE_MATCH_4 = 0x10,
    RE_MATCH_5 = 0x20,
    RE_MATCH_ALL = 0x40,
    RE_CONCAT_SPACE = 0x80,
    RE_CONCAT_COMMA = 0x100,
    RE_REMOVE_CRLF = 0x200,
    RE_REMOVE_TAB = 0x400,
    RE_REMOVE_COMMA = 0x800,
    RE_REMOVE_POINT = 0x1000,
    RE_REMOVE_SPACE = 0x2000,
    RE_REPLACE_AMP = 0x4000,
    RE_REPLACE_QUOT = 0x8000,
    RE_REPLACE_LTGT = 0x10000,
    RE_REPLACE_NBSP = 0x20000,
    RE_DECODE = 0x40000,
    RE_REPLACE_ZERO = 0x80000,
};

struct ZK_SEARCH_ENGINE
{
    // Bits of uiCheckStatus, set by the engine editor's check.
    enum CheckStatus : std::uint32_t
    {
        CHECK_GOOD = 1,
        CHECK_NEXT = 2,
        CHECK_PAGES = 4,
        CHECK_RESULTS = 8,
        CHECK_HOST_NOT_FOUND = 16,
    };
    // Bits of uiAbsentProperties.
    enum AbsentProperty : std::uint32_t
    {
        ABSENT_NEXT = 1,
        ABSENT_PAGES = 2,
    };
    // uiStringFormat 2: phrases are sent as UTF-8; any other value: ANSI.
    static constexpr std::uint32_t kStringFormatUtf8 = 2;
    // uiLinkHTTP: links without a scheme used as they are, given "http://",
    // or (the default) combined like the first.
    static constexpr std::uint32_t kLinkAsIs = 1;
    static constexpr std::uint32_t kLinkAddHttp = 2;
    static constexpr std::uint32_t kLinkHttpOnly = 3;
    static constexpr std::uint32_t kDefaultUrlLevel = 2;

    std::uint32_t uiUniqueID = 0;
    std::uint32_t uiCheckStatus = 0;
    std::uint32_t uiAbsentProperties = 0;
    std::uint32_t uiStringFormat = 0;
    std::uint32_t uiLinkRegExpFlag = 0;
    std::uint32_t uiLinkRegExpFlagPostProcess = 0;
    std::uint32_t uiLinkHTTP = 0;
    std::uint32_t uiPagesRegExpFlag = 0;
    std::uint32_t uiPagesRegExpFlagPostProcess = 0;
    std::uint32_t uiVarA_Flag = 0;
    std::uint32_t uiVarA_FlagPostProcess = 0;
    std::uint32_t uiVarB_Flag = 0;
    std::uint32_t uiVarB_FlagPostProcess = 0;
    std::uint32_t uiURLLevel = 0;
    // Domain key of csExcludeMask at uiURLLevel (0: none). Not stored; set
    // whenever the record is read from or written to XML.
    std::uint32_t excludeKey = 0;

    std::wstring csName;
    std::wstring csCheckDate;
    std::wstring csGroup;
    std::wstring csComment;
    std::wstring csUrl;
    std::wstring csUpdateDate;
    std::wstring csExcludeMask;
    std::wstring csHTTPHeaders;
    std::wstring csZelkAlias;
    std::wstring csFirstQueryTemplate;
    std::wstring csNextQueryTemplate;
    std::wstring csZelkTemplate;
    std::wstring csLinkRegExp;
    std::wstring csPagesRegExp;
    std::wstring csVarA_RegExp;
    std::wstring csVarB_RegExp;
    std::wstring csFormula_X;
    std::wstring csFormula_Y;
    std::wstring LastError;

    bool operator==(const ZK_SEARCH_ENGINE&) const = default;
};
