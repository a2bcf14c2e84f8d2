#include "config/wizard/WP_USAGeo.h"

#include "filters/CUsaGeoData.h"
#include "filters/PeopleSearchService.h"
#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/choice.h>
#include <wx/combobox.h>

namespace {

enum
{
    kState = 1170,
    kCity = 1154,
};

class UsaGeoPage : public PageRig
{
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        SetPeopleSearchServiceForTests({L"http://127.0.0.1:9/SEARCH", L"partner.test"});
    }
    void TearDown() override
    {
        SetPeopleSearchServiceForTests({});
        PageRig::TearDown();
    }
};

} // namespace

// An unknown stored state shows the first state with its cities and keeps
// the stored city; another state brings its first city; a typed city is
// stored as typed; a blank one is refused with 405.
TEST_F(UsaGeoPage, StatesCitiesAndWhatLeavingNeeds)
{
    const std::vector<std::wstring> states = theUsaGeoData.GetStateNames();
    ASSERT_GT(states.size(), 50u);
    store.SetString(L"CUsaGeoState", L"texas");
    store.SetString(L"CUsaGeoCity", L"Springfield");
    WP_USAGeo* page = MakePage<WP_USAGeo>();
    auto* state = Get<wxChoice>(kState);
    auto* city = Get<wxComboBox>(kCity);
    EXPECT_EQ(state->GetSelection(), 0);
    EXPECT_EQ(city->GetCount(), theUsaGeoData.GetCities(states[0]).size());
    EXPECT_EQ(city->GetValue(), "Springfield");

    Choose(kState, state->FindString("Texas", true));
    const std::vector<std::wstring> texas = theUsaGeoData.GetCities(L"Texas");
    EXPECT_EQ(city->GetValue().ToStdWstring(), texas.front());
    EXPECT_NE(city->FindString("Austin", true), wxNOT_FOUND);

    city->ChangeValue("Round Rock Heights");
    EXPECT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetString(L"CUsaGeoState"), L"Texas");
    EXPECT_EQ(store.GetString(L"CUsaGeoCity"), L"Round Rock Heights");
    city->ChangeValue("   ");
    EXPECT_FALSE(page->LeavePage(1));
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(405)});
}

// No states, or no service: the page says why and refuses to be left.
TEST_F(UsaGeoPage, UnavailableSearchIsRefused)
{
    SetPeopleSearchServiceForTests({});
    auto* page = MakePage<WP_USAGeo>();
    EXPECT_FALSE(page->LeavePage(1));
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{WP_USAGeo::UnavailableReason()});
    page->Destroy();

    SetPeopleSearchServiceForTests({L"http://127.0.0.1:9/SEARCH", L"partner.test"});
    theUsaGeoData.Clear(); // the next start of the program loads them again
    page = MakePage<WP_USAGeo>();
    EXPECT_FALSE(Get<wxChoice>(kState)->IsEnabled());
    EXPECT_FALSE(page->LeavePage(1));
    const std::vector<std::wstring> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(LoadStringText(3133)), std::wstring::npos);
}
