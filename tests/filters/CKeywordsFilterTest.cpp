#include "filters/CKeywordsFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct KeywordSetup
{
    const wchar_t* list;
    bool use = true;
    bool logicOr = false;
    int linkAction = 0;
    int resultAction = 0;
};

void Load(CKeywordsFilter& filter, const KeywordSetup& setup)
{
    theProjectSettings.SetString(L"KeywordsList", setup.list);
    theProjectSettings.SetBool(L"UseKeywordsFilter", setup.use);
    theProjectSettings.SetBool(L"KeywordsLogicOr", setup.logicOr);
    theProjectSettings.SetNumber(L"KeywordsActionLinks", setup.linkAction);
    theProjectSettings.SetNumber(L"KeywordsActionResults", setup.resultAction);
    filter.LoadSettings();
}

// The links and results flags after a check of text, both set before.
std::pair<bool, bool> Check(const CKeywordsFilter& filter, const wchar_t* text,
                            const wchar_t* url = L"http://a.test/page")
{
    ZK_JOB item;
    item.url = url;
    bool links = true, results = true;
    filter.CheckDocument(text, item, links, results);
    return {links, results};
}

} // namespace

TEST(CKeywordsFilter, ActionsFollowTheOutcome)
{
    ScopedSettings keep(theProjectSettings);
    CKeywordsFilter filter;
    using Flags = std::pair<bool, bool>;
    struct Case
    {
        KeywordSetup setup;
        const wchar_t* page;
        Flags flags;
    } cases[] = {
        {{L"price\t6"}, L"The PRICE list", {true, true}},
        {{L"price\t6"}, L"nothing here", {false, false}},
        {{L"price\t-6"}, L"The PRICE list", {false, false}},
        {{L"price\t-6"}, L"nothing here", {true, true}},
        {{L"price\t6", true, false, 1, 0}, L"price", {false, true}},
        {{L"price\t6", true, false, 2, 1}, L"no", {true, true}},
        {{L"price\t6", true, false, 2, 1}, L"price", {true, false}},
        // AND: every formula; OR: any.
        {{L"a\t6\nzzz\t6\nb\t6"}, L"a b", {false, false}},
        {{L"a\t6\nzzz\t6\nb\t6", true, true}, L"b", {true, true}},
        {{L"a\t6\nzzz\t6\nb\t6", true, true}, L"none", {false, false}},
        // Lines without a scope, or with operators only, build nothing.
        {{L"price\n&|\t6\n\t\t"}, L"none", {true, true}},
        {{L"price\t6", false}, L"none", {true, true}},
        // Empty fields are skipped; the scope is read from its start.
        {{L"price\t\t6 and more"}, L"none", {false, false}},
        // Out of range scopes are empty texts.
        {{L"price\t-2147483648"}, L"price", {true, true}},
        {{L"price\t99999999999"}, L"price", {false, false}},
    };
    for (const Case& c : cases) {
        Load(filter, c.setup);
        EXPECT_EQ(Check(filter, c.page), c.flags) << c.setup.list << " on " << c.page;
    }
    Load(filter, {L"price\t6"});
    EXPECT_EQ(Check(filter, L"none", L""), Flags(true, true)); // no URL: left alone
    Load(filter, {L"&|\t6", true});
    EXPECT_FALSE(filter.IsEnabled());
}

// A check sees one set of rules whole: here both actions come from the same
// load, so the two flags always agree.
TEST(CKeywordsFilter, ReloadWhileCheckingSeesWholeRules)
{
    ScopedSettings keep(theProjectSettings);
    CKeywordsFilter filter;
    Load(filter, {L"alpha\t6"});
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0}, checks{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            while (!done) {
                const auto [links, results] = Check(filter, L"alpha page");
                mixed += links != results;
                ++checks;
            }
        });
    }
    for (int round = 0; round < 400; ++round) {
        const int action = round % 2; // 0 keeps both, 1 drops both
        Load(filter, {L"alpha\t6\nPage\t6", true, round % 3 == 0, action, action});
    }
    done = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GT(checks.load(), 0);
    EXPECT_EQ(mixed.load(), 0);
}
