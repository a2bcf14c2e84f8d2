// The engine's whole road without a window: its objects made in their order,
// the shipped schemes read, a project assembled from settings, a site of
// three loopback hosts crawled through the real download slots, and exactly
// the site's e-mail addresses, phone numbers and meta tags stored.
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProjectCrawl.h"
#include "tests/support/PseudoSchemes.h"
#include "tests/support/ScopedCountryData.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using Rows = std::set<std::vector<std::wstring>>;

std::string ReadSitePage(const std::string& name)
{
    std::ifstream file(std::string(TestPath(ZELK_TEST_FIXTURES)) + "/crawl/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Three hosts; pages name the others as {{HOST2}} to {{HOST4}}.
class Site
{
public:
    // Every server member is built before this body runs, so each page can have all three hosts'
    // placeholders filled in before it is served. Index and contact go on host 2, team on host 3
    // and about on host 4.
    Site()
    {
        Serve(m_host2, "index.html");
        Serve(m_host2, "contact.html");
        Serve(m_host3, "team.html");
        Serve(m_host4, "about.html");
    }

    std::wstring Url(int host, const std::string& path) const
    {
        // Any host number other than 2 or 3 selects host 4.
        const LoopbackServer& server = host == 2 ? m_host2 : host == 3 ? m_host3 : m_host4;
        return FromUtf8(server.Url(path));
    }

private:
    void Serve(LoopbackServer& host, const std::string& name)
    {
        std::string page = ReadSitePage(name);
        for (const LoopbackServer* other : {&m_host2, &m_host3, &m_host4}) {
            const std::string mark = "{{HOST" + other->Address().substr(8) + "}}";
            // Each pass searches again from the start of the page, so every occurrence of the mark
            // is replaced with that host's origin.
            for (std::size_t at; (at = page.find(mark)) != std::string::npos;)
                page.replace(at, mark.size(), other->Origin());
        }
        // Pages are served under "/" plus the fixture name, which are the paths the test later
        // passes to Url.
        host.SetPage("/" + name, page);
    }

    LoopbackServer m_host2{"127.0.0.2"};
    LoopbackServer m_host3{"127.0.0.3"};
    LoopbackServer m_host4{"127.0.0.4"};
};

// A linear search by store name that returns nullptr when no store matches. Fields treats that
// null as a store with no rows, so a missing store fails the comparison instead of crashing.
CZelkResultsBase* Store(const CZelkMainCore& core, const std::wstring& name)
{
    for (CZelkResultsBase* store : core.GetResultsList()) {
        if (store->GetName() == name)
            return store;
    }
    return nullptr;
}

// The chosen fields of every row; the link field gives its page's URL.
Rows Fields(CZelkResultsBase* store, std::initializer_list<int> fields)
{
    Rows rows;
    for (int index = 0; store && index < store->GetRowCount(); ++index) {
        std::vector<std::wstring> row;
        for (int field : fields) {
            // Link-field cells hold the URL of the row's job, or "(no page)" when the row has no
            // job.
            if (field == store->GetLinkField()) {
                const auto page = store->GetRowJob(index);
                row.push_back(page ? page->url : L"(no page)");
            } else {
                // at() throws if a requested field index is past the end of the row.
                row.push_back(store->GetRow(index)->fields.at(static_cast<std::size_t>(field)));
            }
        }
        // The rows go into a set, so their order is ignored and identical rows count only once.
        rows.insert(row);
    }
    return rows;
}

} // namespace

TEST(HeadlessCrawl, FindsExactlyTheSitesContacts)
{
    Site site;
    ScopedPseudoSchemes pseudoSchemes; // as the program installs them at start
    ScopedCountryData countries;
    ProjectCrawl::ResetSettings(4);
    for (const wchar_t* name : {L"UseUrl", L"ScanEmail", L"FaxHarvester", L"ScanMeta"})
        theProjectSettings.SetBool(name, true);
    theProjectSettings.SetString(L"InitialUrl", site.Url(2, "/index.html"));

    ProjectCrawl crawl;
    ASSERT_TRUE(crawl.Ran());
    EXPECT_EQ(crawl.notes.Notifications().front().textId, 525u); // finished
    CZelkMainCore& core = crawl.Core();

    int waiting = 0, all = 0, skipped = 0, bad = 0;
    // A total of 4 means each of the four fixture pages was queued once. The next check needs
    // every one of them processed, with none left waiting, skipped or failed.
    core.GetQueue().GetCounters(waiting, all, skipped, bad);
    EXPECT_EQ(all, 4);
    EXPECT_EQ(waiting + skipped + bad, 0);

    const std::wstring index = site.Url(2, "/index.html");
    const std::wstring contact = site.Url(2, "/contact.html");
    const std::wstring team = site.Url(3, "/team.html");
    const std::wstring about = site.Url(4, "/about.html");
    // Each expected row pairs an address with the URL of the page it was found on. Contact holds
    // two addresses, and team is served from the second host.
    EXPECT_EQ(Fields(Store(core, L"Email.Result"), {0, 1}),
              (Rows{{L"info@acme-example.com", index},
                    {L"sales@acme-example.com", contact},
                    {L"support@acme-example.com", contact},
                    {L"jane.doe@research.acme-example.org", team},
                    {L"press@acme-example.net", about}}));
    EXPECT_EQ(Fields(Store(core, L"FAX.Result"), {0, 1}),
              (Rows{{L"+1-555-123-4567", index}, // the fax filter writes blanks as hyphens
                    {L"(555)-987-6543", contact},
                    {L"030-1234567", contact},
                    {L"+44-20-7946-0958", about}}));
    // Meta rows are compared as tag name and content, with no page URL in them.
    EXPECT_EQ(Fields(Store(core, L"Meta.Result"), {0, 1}),
              (Rows{{L"description", L"Acme & Co. makes widgets"},
                    {L"author", L"Acme Team"},
                    {L"og:title", L"The Acme team"},
                    {L"keywords", L"widgets, gadgets"}}));
    // The queue's item count must match the "all" counter read above.
    EXPECT_EQ(core.GetQueue().GetCount(), all);
}
