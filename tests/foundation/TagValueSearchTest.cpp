#include "foundation/TagValueSearch.h"

#include "tests/support/MarkupCorpus.h"
#include "tests/support/MarkupReference.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using markup_reference::TagValue;

TEST(TagValueSearch, PagesGiveWhatTheExpressionsGive)
{
    const struct
    {
        TagValue which;
        std::function<std::optional<std::wstring_view>(std::wstring_view)> find;
    } searches[] = {
        {TagValue::BaseHref, FindBaseHref},
        {TagValue::HtmlLang, FindHtmlLang},
        {TagValue::ContentLanguageMeta,
         [](std::wstring_view page) { return FindMetaContent(page, "content-language"); }},
        {TagValue::ContentLanguageLine, FindContentLanguageLine},
        {TagValue::MsLocaleMeta,
         [](std::wstring_view page) { return FindMetaContent(page, "ms.locale"); }},
    };
    for (const std::wstring& page : MarkupTestPages()) {
        for (const auto& search : searches) {
            std::wstring value;
            const std::optional<std::wstring> expected =
                markup_reference::FindTagValue(search.which, page, value)
                    ? std::optional<std::wstring>(value)
                    : std::nullopt;
            const auto found = search.find(page);
            EXPECT_EQ(found ? std::optional<std::wstring>(*found) : std::nullopt, expected)
                << static_cast<int>(search.which) << " " << ::testing::PrintToString(page);
        }
    }
}
