// The named filters registered at start and after every reading of the
// schemes: each name once, the first object kept.
#include "filters/StandardFilters.h"

#include "engine/CZelkManagerBase.h"
#include "filters/CCountryFilter.h"
#include "filters/CFAXFilter.h"
#include "filters/CFilterEmailSyntax.h"
#include "filters/CFilterLinksRes.h"
#include "filters/CMakeFullPathFilter.h"
#include "filters/LinkFilters.h"

#include <gtest/gtest.h>

namespace {

// object starts null, so a name that Lookup does not fill gives null.
template <class T> T* Registered(const wchar_t* name)
{
    T* object = nullptr;
    theZelkManager.Lookup(name, object);
    return object;
}

} // namespace

TEST(StandardFilters, SecondRegistrationKeepsTheFirstObjects)
{
    // DeleteAll before and after keeps the manager's global registry from carrying objects into or
    // out of this test.
    theZelkManager.DeleteAll();
    RegisterStandardFilters();
    RegisterLinkFilters();
    auto* country = Registered<CCountryFilter>(L"CountryFilter");
    auto* fax = Registered<CFAXFilter>(L"FAXFilter");
    auto* syntax = Registered<CFilterEmailSyntax>(L"FilterEmailSyntax");
    auto* links = Registered<CFilterLinksRes>(L"filter.Links");
    auto* paths = Registered<CMakeFullPathFilter>(L"filter.AbsolutePaths");
    ASSERT_TRUE(country && fax && syntax && links && paths);

    // Registering again must leave every pointer unchanged. Equal addresses show that the first
    // objects were kept, not replaced.
    RegisterStandardFilters();
    RegisterLinkFilters();
    EXPECT_EQ(Registered<CCountryFilter>(L"CountryFilter"), country);
    EXPECT_EQ(Registered<CFAXFilter>(L"FAXFilter"), fax);
    EXPECT_EQ(Registered<CFilterEmailSyntax>(L"FilterEmailSyntax"), syntax);
    EXPECT_EQ(Registered<CFilterLinksRes>(L"filter.Links"), links);
    EXPECT_EQ(Registered<CMakeFullPathFilter>(L"filter.AbsolutePaths"), paths);
    theZelkManager.DeleteAll();
}
