// The e-mail syntax filter: which addresses pass, how a tail of markup is
// cut, and the top-level domain looked up in the country data's zones.
#include "filters/CFilterEmailSyntax.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedCountryData.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<CFilterEmailSyntax, ZelkRelease> LoadedFilter(bool validate)
{
    theProjectSettings.SetBool(L"ValidateEmail", validate);
    std::unique_ptr<CFilterEmailSyntax, ZelkRelease> filter(new CFilterEmailSyntax);
    filter->LoadSettings();
    return filter;
}

// The stored address, or "(dropped)".
std::wstring Judge(CFilterEmailSyntax& filter, const std::wstring& address)
{
    std::vector<std::wstring> fields{address, L"context"};
    return filter.AcceptResult(L"", ZK_JOB(), L"", fields) ? fields[0] : L"(dropped)";
}

constexpr wchar_t kDropped[] = L"(dropped)";

} // namespace

TEST(CFilterEmailSyntax, KeepsPlausibleAddressesOfKnownZones)
{
    ScopedSettings keep{theProjectSettings};
    ScopedCountryData data;
    auto filter = LoadedFilter(true);
    const std::wstring local64(64, L'a');
    const std::wstring long256 = std::wstring(244, L'a') + L"@example.com";
    struct Case
    {
        std::wstring address;
        std::wstring stored;
    } const cases[] = {
        {L"Info@Shop.Berlin", L"Info@Shop.Berlin"}, // no cut: case kept
        {L"info@hp.com", L"info@hp.com"},
        {L"info@vw.de", L"info@vw.de"},
        {L"x@y.invalid", kDropped},
        {L"a@b.c", kDropped},
        {L"post@почта.рф", L"post@почта.рф"},
        {L"post@xn--80a1acny.xn--p1ai", L"post@xn--80a1acny.xn--p1ai"},
        {L"Sales@Shop.DE>next", L"sales@shop.de"}, // cut and lower-cased
        {L"sales@shop.de)", L"sales@shop.de"},
        {L"a(b@shop.de", kDropped}, // markup among the first seven
        {L"abcdef\"@shop.de", kDropped},
        {L"abcdefg\"@shop.de", kDropped}, // cut before the "@": no address
        {L"@shop.de", kDropped},
        {L"nobody", kDropped},
        {L"a@", kDropped},
        {L"a@nodot", kDropped},
        {L"a@.de", kDropped},
        {L"a@shop.", kDropped},
        {L"a b@shop.de", L"a b@shop.de"}, // nothing else is judged
        {long256, long256},
        {long256 + L"x", kDropped},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Judge(*filter, c.address), c.stored) << c.address;
}

TEST(CFilterEmailSyntax, OffKeepsEverythingUnchanged)
{
    ScopedSettings keep{theProjectSettings};
    auto filter = LoadedFilter(false);
    EXPECT_EQ(Judge(*filter, L"!!!"), L"!!!");
}

// Without zones the domain is still judged, its top level not.
TEST(CFilterEmailSyntax, WithoutCountryDataOnlyTheShapeCounts)
{
    ScopedSettings keep{theProjectSettings};
    auto filter = LoadedFilter(true);
    EXPECT_EQ(Judge(*filter, L"info@shop.anything"), L"info@shop.anything");
    EXPECT_EQ(Judge(*filter, L"info@shop"), kDropped);
    // Zones loaded later are taken at the next load of the settings.
    ScopedCountryData data;
    filter->LoadSettings();
    EXPECT_EQ(Judge(*filter, L"info@shop.anything"), kDropped);
}
