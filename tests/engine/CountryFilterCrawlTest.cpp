// Crawls of three named sites (www.shop.de, www.firma.de, www.shop.com, each
// mapped to its own loopback address) through the real download slots: the
// country filter keeps only the addresses of a chosen zone, or keeps the
// crawl on the chosen zone's hosts; a link rule puts the site of a page on
// the ignore list; a windows-1251 page is read as Cyrillic.
#include "engine/CZelkQueueBase.h"
#include "engine/CurlResolveList.h"
#include "filters/BLOCK_REASON.h"
#include "filters/CountryByCodePage.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "platform/CodePages.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProjectCrawl.h"
#include "tests/support/PseudoSchemes.h"
#include "tests/support/ScopedCountryData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Names = std::set<std::wstring>;
using Settings = std::vector<std::pair<const wchar_t*, const wchar_t*>>;
const wchar_t* const kOn = nullptr;

class Sites
{
public:
    Sites()
    {
        SetCurlResolveList({Entry("www.shop.de", m_shopDe), Entry("www.firma.de", m_firmaDe),
                            Entry("www.shop.com", m_shopCom)});
        // The start page, in windows-1251: a Russian shop's contact page.
        m_shopDe.SetPage(
            "/index.html",
            "<html><head><meta charset=\"windows-1251\"><title>x</title></head><body>" +
                platform::EncodeText(1251, L"<p>Контакты: info@shop.de, ") + "sales@shop.com</p>" +
                Link(m_shopCom, "/page.html") + Link(m_firmaDe, "/page.html") + "</body></html>",
            "text/html");
        m_shopCom.SetPage("/page.html", "<p>office@shop.com kontakt@partner.de</p>" +
                                            Link(m_firmaDe, "/hidden.html"));
        m_firmaDe.SetPage("/page.html", "<p>chef@firma.de</p>");
        m_firmaDe.SetPage("/hidden.html", "<p>hidden@firma.de</p>");
    }
    ~Sites() { SetCurlResolveList({}); }

    std::wstring Start() const { return Url("www.shop.de", m_shopDe, "/index.html"); }
    std::wstring Hidden() const { return Url("www.firma.de", m_firmaDe, "/hidden.html"); }
    std::wstring ComPage() const { return Url("www.shop.com", m_shopCom, "/page.html"); }

private:
    static std::string Entry(const std::string& name, const LoopbackServer& server)
    {
        return name + ":" + std::to_string(server.Port()) + ":" + server.Address();
    }
    std::string Link(const LoopbackServer& server, const std::string& path) const
    {
        const std::string name = &server == &m_shopDe    ? "www.shop.de"
                                 : &server == &m_firmaDe ? "www.firma.de"
                                                         : "www.shop.com";
        return "<a href=\"" + ToUtf8(Url(name, server, path)) + "\">more</a>";
    }
    static std::wstring Url(const std::string& name, const LoopbackServer& server,
                            const std::string& path)
    {
        return FromUtf8("http://" + name + ":" + std::to_string(server.Port()) + path);
    }

    LoopbackServer m_shopDe{"127.0.0.2"};
    LoopbackServer m_firmaDe{"127.0.0.3"};
    LoopbackServer m_shopCom{"127.0.0.4"};
};

// The project run to its end on the sites, with settings on top of an
// e-mail project by country that starts at www.shop.de.
std::unique_ptr<ProjectCrawl> Crawl(const Sites& sites, const Settings& settings)
{
    ProjectCrawl::ResetSettings(4);
    for (const wchar_t* name : {L"UseUrl", L"ScanEmail", L"EmailByCountry"})
        theProjectSettings.SetBool(name, true);
    theProjectSettings.SetString(L"InitialUrl", sites.Start());
    for (const auto& [name, value] : settings) {
        if (value == kOn)
            theProjectSettings.SetBool(name, true);
        else
            theProjectSettings.SetString(name, value);
    }
    auto crawl = std::make_unique<ProjectCrawl>();
    EXPECT_TRUE(crawl->Ran());
    return crawl;
}

} // namespace

class CountryFilterCrawlTest : public testing::Test
{
protected:
    ScopedPseudoSchemes pseudoSchemes;
    ScopedCountryData countries;
    Sites sites;
};

TEST_F(CountryFilterCrawlTest, EmailZoneKeepsOnlyThatZonesAddresses)
{
    const auto crawl = Crawl(sites, {{L"CUseEmailTLD", kOn}, {L"CEmailTLD", L".de"}});
    EXPECT_EQ(crawl->Stored(L"Email.Result"), (Names{L"info@shop.de", L"kontakt@partner.de",
                                                     L"chef@firma.de", L"hidden@firma.de"}));
    // The start page was read as windows-1251, and its group is named.
    const auto start = crawl->Item(sites.Start());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->cp, 1251);
    EXPECT_EQ(GetCountryNameByCodePage(static_cast<std::uint32_t>(start->cp)), L"Cyrillic");
}

TEST_F(CountryFilterCrawlTest, QueueZoneKeepsTheCrawlOnThatZonesHosts)
{
    const auto crawl = Crawl(sites, {{L"CUseQueueTLD", kOn}, {L"CQueueTLD", L".de"}});
    EXPECT_EQ(crawl->Stored(L"Email.Result"),
              (Names{L"info@shop.de", L"sales@shop.com", L"office@shop.com", L"kontakt@partner.de",
                     L"chef@firma.de"}));
    EXPECT_FALSE(crawl->Item(sites.Hidden())) << "linked only from www.shop.com";
}

TEST_F(CountryFilterCrawlTest, LinkRuleWithActionOneIgnoresThePagesSite)
{
    const auto crawl = Crawl(
        sites,
        {{L"ScanLinks", kOn}, {L"UseLinkFilter", kOn}, {L"LinkFilterValue", L"hidden\t0\t1"}});
    EXPECT_EQ(crawl->Stored(L"Links.Result"), (Names{sites.Hidden()}));
    // The page that linked to hidden.html is www.shop.com's: that site is
    // on the ignore list now, the start page's is not.
    const auto comPage = crawl->Item(sites.ComPage());
    const auto start = crawl->Item(sites.Start());
    ASSERT_TRUE(comPage && start);
    CZelkQueueBase& queue = crawl->Core().GetQueue();
    EXPECT_FALSE(queue.IgnoreDomain(comPage->id, kReasonKeywordFilter)) << "listed already";
    EXPECT_TRUE(queue.IgnoreDomain(start->id, kReasonKeywordFilter));
}
