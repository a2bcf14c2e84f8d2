// What a parser does with the results and links its steps hand on: result
// filters, then the results target; the queue's job limit, link filters and
// the queue itself.
#include "processing/CZelkParserBase.h"

#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/GlobalSettings.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"
#include "processing/ParserQueue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A minimal concrete parser; CZelkParserBase is tested as it is.
class Parser : public CZelkParserBase
{
public:
    Parser() : CZelkParserBase(L"parser") {}
    ~Parser() override = default;
};

// Drops results whose first field is "spam"; writes "ok" into the second.
class SpamFilter : public CZelkFilterBase
{
public:
    SpamFilter() : CZelkFilterBase(L"spam") {}
    ~SpamFilter() override = default;

    // Every call raises asked, so the test can tell which filters were consulted.
    bool AcceptResult(const std::wstring& /*document*/, const ZK_JOB& /*job*/,
                      const std::wstring& /*linkBase*/, std::vector<std::wstring>& fields) override
    {
        ++asked;
        if (!fields.empty() && fields[0] == L"spam")
            return false;
        if (fields.size() > 1)
            fields[1] = L"ok";
        return true;
    }
    int asked = 0;
};

// Builds a three-field results store whose link field is index 2 and whose formula keys on field
// 0. The destructor body detaches the formula before either member is released, and the formula,
// declared last, is released first.
struct StoreHolder
{
    StoreHolder()
        : store(new CZelkResultsBase(L"Test.Result", 3)), formula(new CZelkSimpleFormula(L"f"))
    {
        store->SetLinkField(2);
        formula->SetField(0);
        store->SetFormula(formula.get());
    }
    ~StoreHolder() { store->ClearFormula(); }

    std::unique_ptr<CZelkResultsBase, ZelkRelease> store;
    std::unique_ptr<CZelkSimpleFormula, ZelkRelease> formula;
};

TEST(CZelkParserBase, ResultsPassTheFiltersIntoTheTarget)
{
    Parser parser;
    SpamFilter first;
    SpamFilter second;
    parser.AddFilter(&first);
    parser.AddFilter(nullptr); // ignored
    parser.AddFilter(&second);
    ZK_JOB job;
    job.id = 9;

    std::vector<std::wstring> fields{L"a@b.example", L""};
    // The filters still run and write into fields, but with no results target nothing is stored
    // and 0 comes back.
    EXPECT_EQ(parser.AddResult(&job, fields, L"page", L""), 0u); // no target
    EXPECT_EQ(fields[1], L"ok");

    StoreHolder holder;
    parser.SetResults(holder.store.get());
    EXPECT_NE(parser.AddResult(&job, fields, L"page", L""), 0u);
    std::vector<std::wstring> spam{L"spam", L""};
    // The first filter refuses "spam", so the second is never asked. That makes three calls for
    // first and two for second.
    EXPECT_EQ(parser.AddResult(&job, spam, L"page", L""), 0u);
    EXPECT_EQ(first.asked, 3);
    EXPECT_EQ(second.asked, 2); // not asked after the first refusal

    // Without a job the filters are not asked and no page is known.
    std::vector<std::wstring> unasked{L"spam", L"x"};
    // Stored even though the first field is "spam", because with a null job no filter runs.
    EXPECT_NE(parser.AddResult(nullptr, unasked, L"page", L""), 0u);
    EXPECT_EQ(first.asked, 3);
    ASSERT_EQ(holder.store->GetRowCount(), 2);
    // The stored row has a third, empty field to fill the store's three fields. It takes pageId 9
    // from the job, and the jobless row gets 0.
    EXPECT_EQ(holder.store->GetRow(0)->fields, (ResultFields{L"a@b.example", L"ok", L""}));
    EXPECT_EQ(holder.store->GetRow(0)->pageId, 9u);
    EXPECT_EQ(holder.store->GetRow(1)->pageId, 0u);
}

class ParserLinks : public testing::Test
{
protected:
    // SetParserQueue makes queue the target of AddLink. page is a depth-1 job whose id is derived
    // from its URL.
    void SetUp() override
    {
        SetParserQueue(&queue);
        page.url = L"http://acme.example/dir/page.html";
        page.id = CZelkQueueBase::GetUrlId(page.url);
        page.deep = 1;
    }
    // Restores the shared state these tests change: the parser queue, the project settings and the
    // RS_NO_NEW_LINKS status.
    void TearDown() override
    {
        SetParserQueue(nullptr);
        theProjectSettings.Clear();
        theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    }

    CZelkQueueBase queue;
    Parser parser;
    ZK_JOB page;
};

TEST_F(ParserLinks, FoundLinkEntersTheQueueBelowItsPage)
{
    // The relative link is resolved against the page URL and loses its fragment, so plain
    // "next.html" afterwards is a duplicate. An empty link and a null page are refused.
    EXPECT_TRUE(parser.AddLink(&page, L"next.html#section", L""));
    EXPECT_FALSE(parser.AddLink(&page, L"next.html", L"")); // already queued
    EXPECT_FALSE(parser.AddLink(&page, L"", L""));
    EXPECT_FALSE(parser.AddLink(nullptr, L"next.html", L""));
    ASSERT_EQ(queue.GetCount(), 1);

    std::unique_ptr<ZK_JOB> item;
    ASSERT_TRUE(
        queue.GetItemCopy(CZelkQueueBase::GetUrlId(L"http://acme.example/dir/next.html"), item));
    // The new job is one level deeper than its page, has the page as parent, and waits.
    EXPECT_EQ(item->deep, 2);
    EXPECT_EQ(item->parent, page.id);
    EXPECT_EQ(item->stat, JS_WAITING);

    SetParserQueue(nullptr);
    // With no parser queue set, no link can be added.
    EXPECT_FALSE(parser.AddLink(&page, L"other.html", L""));
}

TEST_F(ParserLinks, JobLimitStopsNewLinks)
{
    theProjectSettings.SetBool(L"UseJobLimit", true);
    // A limit of one job lets the first link in. The second is refused and raises RS_NO_NEW_LINKS,
    // leaving the queue at one item.
    theProjectSettings.SetNumber(L"ProjectLimit", 1);
    EXPECT_TRUE(parser.AddLink(&page, L"a.html", L""));
    EXPECT_EQ(theZelkStatus.GetResultStatus() & CZelkStatus::RS_NO_NEW_LINKS, 0u);
    EXPECT_FALSE(parser.AddLink(&page, L"b.html", L""));
    EXPECT_NE(theZelkStatus.GetResultStatus() & CZelkStatus::RS_NO_NEW_LINKS, 0u);
    EXPECT_EQ(queue.GetCount(), 1);
}

} // namespace
