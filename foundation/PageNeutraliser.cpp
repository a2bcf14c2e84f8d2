#include "foundation/PageNeutraliser.h"

#include "foundation/MarkupDisarm.h"
#include "foundation/MarkupRegExp.h"

#include <string_view>

namespace {

struct Replacement
{
    std::wstring_view literal;
    std::wstring_view format;
};

// Tag replacements: each match ends at a ">", and each start scans no further
// than the next ">", which then ends a match.
constexpr Replacement kTagReplacements[] = {
    {LR"re(/<style[^>]*>/is)re", L"<comment name=style> "},
    {LR"re(/<\/style[^>]*>/is)re", L"</comment>"},
    {LR"re(/<\s{0,}(link)([^>]*)>/is)re", L"<was been external link $2>"},
    {LR"re(/<(script)[^>]*>/is)re", L"<comment name=script>"},
    {LR"re(/<\/(script)[^>]*>/is)re", L"</comment>"},
    {LR"re(/<(java)[^>]*>/is)re", L"<comment name=java>"},
    {LR"re(/<\/(java)[^>]*>/is)re", L"</comment>"},
};

} // namespace

void NeutralisePage(std::wstring& text)
{
    for (const auto& step : kTagReplacements)
        ReplaceInTags(text, step.literal, step.format);
    ReplaceInPlace(text, LR"re(/javascript:/is)re", L"djavascript:");
    DisarmEventHandlers(text);
    DisarmMetaRefresh(text);
}
