/*
 * Thin static wrappers over compiled regular expressions. The matching calls fetch the literal's
 * compiled form from the process-wide cache, wide or byte-string, and forward to it. When the
 * cache gives an empty result for a faulty literal they return false or 0 and leave their outputs
 * alone, except MatchAll, which empties its matches and clears gaveUp.
 */
#include "foundation/CRegExpHelper.h"

#include "foundation/RegExpCache.h"

namespace {

auto Wide(std::wstring_view literal)
{
    return RegExpCache<wchar_t>::Shared().Get(literal);
}
auto Narrow(std::string_view literal)
{
    return RegExpCache<char>::Shared().Get(literal);
}

} // namespace

bool CRegExpHelper::ParsePattern(std::wstring_view literal, std::wstring& pattern,
                                 RegExpFlags& flags)
{
    // Parsing alone compiles nothing, so nothing is cached.
    return ParseRegExpString(literal, pattern, flags);
}

bool CRegExpHelper::FindFirst(std::wstring_view literal, std::wstring_view text, std::size_t& start,
                              std::size_t& end)
{
    const auto compiled = Wide(literal);
    return compiled && compiled->FindFirst(text, start, end);
}

bool CRegExpHelper::Search(std::wstring_view literal, std::wstring_view text,
                           std::vector<std::wstring>* groups)
{
    const auto compiled = Wide(literal);
    return compiled && compiled->Search(text, groups);
}

int CRegExpHelper::MatchAll(std::wstring_view literal, std::wstring_view text,
                            const std::atomic<int>* stop,
                            std::vector<std::vector<std::wstring>>& matches, bool* gaveUp)
{
    const auto compiled = Wide(literal);
    // MatchAll resets its outputs for a faulty literal, so a caller reusing matches or gaveUp sees
    // nothing left from an earlier call.
    if (!compiled) {
        matches.clear();
        if (gaveUp)
            *gaveUp = false;
        return 0;
    }
    return compiled->MatchAll(text, stop, matches, gaveUp);
}

bool CRegExpHelper::Replace(std::wstring_view literal, std::wstring_view format,
                            std::wstring_view text, std::wstring& result)
{
    const auto compiled = Wide(literal);
    return compiled && compiled->Replace(format, text, result);
}

bool CRegExpHelper::ReplaceIn(std::wstring_view literal, std::wstring_view format,
                              std::wstring& text)
{
    const auto compiled = Wide(literal);
    return compiled && compiled->ReplaceIn(format, text);
}

std::wstring CRegExpHelper::UnsupportedConstruct(std::wstring_view literal)
{
    // Checked on the literal itself, without compiling or caching it.
    return CompiledRegExp<wchar_t>::UnsupportedConstruct(literal);
}

bool CRegExpHelper::ReplaceA(std::string_view literal, std::string_view format,
                             std::string_view text, std::string& result)
{
    // Byte-string literals go through the char cache; the same literal cached wide does not serve
    // here.
    const auto compiled = Narrow(literal);
    return compiled && compiled->Replace(format, text, result);
}

bool RegExpSearch(std::string_view literal, std::string_view text, std::vector<std::string>* groups)
{
    const auto compiled = Narrow(literal);
    return compiled && compiled->Search(text, groups);
}
