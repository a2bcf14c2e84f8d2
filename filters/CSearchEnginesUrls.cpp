// The search-URL work of the engine list: taking a search URL apart,
// building the first and the following search URLs, the paging values and
// the real request address.
#include "filters/CSearchEngines.h"

#include "filters/FormulaEvaluator.h"
#include "filters/SearchPlaceholders.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/TextCodec.h"
#include "foundation/UrlEncoding.h"
#include "foundation/UrlParts.h"
#include "platform/Locale.h"
#include "platform/Windows1252.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::wstring_view kAliasExpression = L"/search:\\/\\/([^\\?|\\/]+)/i";
// A parameter is one letter after '?', '&' or '|', and its value runs up to the next '&'. Because
// of /i, upper-case letters match too; the switch below ignores them.
constexpr std::wstring_view kParameterExpression = L"/[\\?|&]{1}([asfxybm])=([^&]+)/i";

// Leading decimal digits; 0 when there are none.
std::uint32_t LeadingNumber(std::wstring_view text)
{
    std::uint32_t value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + static_cast<std::uint32_t>(c - L'0');
    }
    return value;
}

// A value found on a result page enters a formula only as a number.
std::wstring FormulaValue(const std::wstring& value)
{
    std::size_t digits = value.starts_with(L'-') ? 1 : 0;
    if (digits == value.size())
        return L"0";
    for (std::size_t i = digits; i < value.size(); ++i)
        if (value[i] < L'0' || value[i] > L'9')
            return L"0";
    return value;
}

// The formula's value truncated to an integer; 0 when it fails or the value
// is no 32-bit integer.
std::int32_t EvaluatePaging(const std::wstring& formula, double variable)
{
    // The formula is evaluated as Windows-1252 bytes. 3.7 gives 3, -3.7 gives -3, and 3e10 gives
    // 0.
    std::string text = platform::EncodeWindows1252(formula);
    double value = 0;
    if (!EvaluateFormula(text.data(), variable, value) || !std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated < std::numeric_limits<std::int32_t>::min() ||
        truncated > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(truncated);
}

bool HasControlCharacter(std::wstring_view text)
{
    // CR, LF and tab count as control characters.
    for (const wchar_t c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// Scheme and host of a URL, lower case; empty when it does not parse.
std::wstring Origin(std::wstring_view url)
{
    UrlParts parts;
    if (!parts.Parse(url))
        return {};
    const std::wstring host = parts.Host().value_or(L"");
    // Only the host is lowered here. A URL without a host gives an empty origin, like one that
    // fails to parse.
    return host.empty() ? std::wstring() : parts.Scheme() + L"://" + platform::ToLower(host);
}

} // namespace

std::optional<ZK_SEARCH_ENGINE> CSearchEngines::FindEngineOfUrl(std::wstring_view url) const
{
    std::vector<std::wstring> groups;
    if (!CRegExpHelper::Search(kAliasExpression, url, &groups) || groups.size() < 2)
        return std::nullopt;
    return FindByAlias(groups[1]);
}

bool CSearchEngines::ParseSearchUrl(std::wstring_view url, SEARCH_QUERY& query,
                                    ZK_SEARCH_ENGINE& engine) const
{
    // s, a, b and f are reset, while m, x and y keep the caller's values when the URL lacks them.
    // The engine is filled even when s ends up empty.
    query.s.clear();
    query.a.clear();
    query.b.clear();
    query.f = 0;
    auto found = FindEngineOfUrl(url);
    if (!found)
        return false;
    engine = std::move(*found);
    std::vector<std::vector<std::wstring>> matches;
    CRegExpHelper::MatchAll(kParameterExpression, url, nullptr, matches);
    // When a letter repeats, its last occurrence wins. a and b are URL- and entity-decoded, while
    // s stays percent-encoded as it appears.
    for (const auto& match : matches) {
        if (match.size() < 3 || match[1].size() != 1)
            continue;
        const std::wstring& value = match[2];
        switch (match[1][0]) {
        case L's':
            query.s = value;
            break;
        case L'f':
            query.f = LeadingNumber(value);
            break;
        case L'm':
            query.m = LeadingNumber(value);
            break;
        case L'x':
            query.x = static_cast<std::int32_t>(LeadingNumber(value));
            break;
        case L'y':
            query.y = static_cast<std::int32_t>(LeadingNumber(value));
            break;
        case L'a':
            query.a = value;
            PostProcess(RE_DECODE, query.a);
            break;
        case L'b':
            query.b = value;
            PostProcess(RE_DECODE, query.b);
            break;
        default:
            break; // an upper-case letter names no parameter
        }
    }
    return !query.s.empty();
}

// Only ASCII letters and digits are kept. Every other byte becomes '%' and two lower-case hex
// digits, so a space gives "%20" and the UTF-8 bytes of "é" give "%c3%a9". The reserve covers the
// case where every byte is escaped.
std::wstring CSearchEngines::UrlEncode(std::string_view bytes)
{
    std::wstring encoded;
    encoded.reserve(bytes.size() * 3);
    static constexpr wchar_t kHex[] = L"0123456789abcdef";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9')) {
            encoded += static_cast<wchar_t>(byte);
        } else {
            encoded += L'%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

// The phrase is trimmed, turned into bytes by the engine's format (UTF-8 or Windows-1252) and then
// percent-encoded. The search URL thus carries s already encoded, and BuildRequestUrl inserts it
// unchanged. f starts at 0 and the first, non-next URL is built.
std::wstring CSearchEngines::BuildStartUrl(std::uint32_t engineId, const std::wstring& phrase,
                                           std::uint32_t resultLimit) const
{
    const std::wstring trimmed = platform::Trim(phrase);
    if (trimmed.empty())
        return {};
    const auto engine = FindById(engineId);
    if (!engine)
        return {};
    SEARCH_QUERY query;
    query.s = UrlEncode(engine->uiStringFormat == ZK_SEARCH_ENGINE::kStringFormatUtf8
                            ? ToUtf8(trimmed)
                            : platform::EncodeWindows1252(trimmed));
    query.m = resultLimit;
    return BuildNextUrl(query, *engine, false);
}

std::wstring CSearchEngines::BuildNextUrl(const SEARCH_QUERY& query, const ZK_SEARCH_ENGINE& engine,
                                          bool nextMode)
{
    // In next mode, a next template that uses %%a or %%b while that value is empty gives no URL,
    // which ends paging.
    const std::wstring& next = engine.csNextQueryTemplate;
    if (nextMode && !next.empty() &&
        ((next.find(L"%%a") != std::wstring::npos && query.a.empty()) ||
         (next.find(L"%%b") != std::wstring::npos && query.b.empty())))
        return {};
    const auto formEncoded = [](const std::wstring& value) {
        std::wstring encoded;
        UrlEncodeForm(value, encoded);
        return encoded;
    };
    std::wstring url = ExpandPlaceholders(engine.csZelkTemplate,
                                          [&](wchar_t letter) -> std::optional<std::wstring> {
                                              switch (letter) {
                                              case L'U':
                                                  return engine.csZelkAlias;
                                              case L'f':
                                                  return std::to_wstring(query.f);
                                              case L'x':
                                                  return std::to_wstring(query.x);
                                              case L'y':
                                                  return std::to_wstring(query.y);
                                              case L'm':
                                                  return std::to_wstring(query.m);
                                              case L'a':
                                                  // Lower-case a and b go through EscapeSearchValue,
                                                  // while upper-case A and B are form-encoded.
                                                  return EscapeSearchValue(query.a);
                                              case L'A':
                                                  return formEncoded(query.a);
                                              case L'b':
                                                  return EscapeSearchValue(query.b);
                                              case L'B':
                                                  return formEncoded(query.b);
                                              case L's':
                                                  return query.s;
                                              default:
                                                  return std::nullopt;
                                              }
                                          });
    // The result limit travels with every page of the search.
    if (query.m != 0 && engine.csZelkTemplate.find(L"%%m") == std::wstring::npos && !url.empty())
        url += L"&m=" + std::to_wstring(query.m);
    return url;
}

void CSearchEngines::ComputePaging(SEARCH_QUERY& query, const ZK_SEARCH_ENGINE& engine)
{
    // f is passed to the evaluator as its variable, and %%f in the text becomes "x". Both results
    // start at 0, so an empty formula leaves 0.
    const double variable = static_cast<double>(query.f);
    query.x = query.y = 0;
    if (!engine.csFormula_X.empty()) {
        const std::wstring formula = ExpandPlaceholders(
            engine.csFormula_X, [&](wchar_t letter) -> std::optional<std::wstring> {
                switch (letter) {
                case L'f':
                    return L"x";
                // In formula X, %%x and %%y read as 0, and a and b enter only through
                // FormulaValue. Formula Y replaces only %%f.
                case L'x':
                case L'y':
                    return L"0";
                case L'a':
                    return FormulaValue(query.a);
                case L'b':
                    return FormulaValue(query.b);
                default:
                    return std::nullopt;
                }
            });
        query.x = EvaluatePaging(formula, variable);
    }
    if (!engine.csFormula_Y.empty()) {
        const std::wstring formula = ExpandPlaceholders(
            engine.csFormula_Y, [](wchar_t letter) -> std::optional<std::wstring> {
                if (letter == L'f')
                    return L"x";
                return std::nullopt;
            });
        query.y = EvaluatePaging(formula, variable);
    }
}

std::wstring CSearchEngines::BuildRequestUrl(std::wstring_view searchUrl) const
{
    SEARCH_QUERY query;
    ZK_SEARCH_ENGINE engine;
    if (!ParseSearchUrl(searchUrl, query, engine))
        return {};
    ComputePaging(query, engine);
    // The next template is used once f is nonzero and the engine has one; otherwise the first
    // template is used.
    const std::wstring& templ = query.f != 0 && !engine.csNextQueryTemplate.empty()
                                    ? engine.csNextQueryTemplate
                                    : engine.csFirstQueryTemplate;
    if (templ.empty())
        return {};
    const auto expand = [&](bool withValues) {
        return ExpandPlaceholders(templ, [&](wchar_t letter) -> std::optional<std::wstring> {
            if (!withValues &&
                std::wstring_view(L"sabxyfm").find(letter) != std::wstring_view::npos)
                return std::wstring();
            switch (letter) {
            case L's':
                return query.s;
            case L'a':
                return query.a;
            case L'b':
                return query.b;
            case L'x':
                return std::to_wstring(query.x);
            case L'y':
                return std::to_wstring(query.y);
            case L'f':
                return std::to_wstring(query.f);
            case L'm':
                return std::to_wstring(query.m);
            default:
                return std::nullopt;
            }
        });
    };
    std::wstring address = expand(true);
    // Only a web address whose scheme and host the engine's template gives:
    // values taken from result pages never choose where the request goes.
    const std::wstring origin = Origin(address);
    // Addresses too long for UrlParts, or holding CR, LF or other control characters, are refused
    // before the origins are compared.
    if (address.size() > UrlParts::kMaxUrlLength || HasControlCharacter(address) ||
        (!origin.starts_with(L"http://") && !origin.starts_with(L"https://")) ||
        origin != Origin(expand(false)))
        return {};
    return address;
}
