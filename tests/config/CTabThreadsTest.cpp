/*
 * Tests CTabThreads with the user agents from a fixture file loaded into theUserAgentList, which
 * TearDown empties again. One test checks how the thread counts, time-out and attempts are clamped
 * when the page opens and on each LeavePage(1). The others check which controls follow the
 * algorithm and user-agent boxes, how a listed or typed agent is stored, and that a stored agent
 * stays when the list is empty.
 */
#include "config/CTabThreads.h"

#include "filters/CUserAgentList.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/config/PageRig.h"
#include "tests/support/TestPath.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

// The fixture's agents in theUserAgentList for the test, the program's after.
class ThreadsPage : public PageRig
{
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        std::string xml;
        // Reads the fixture's bytes and hands them to LoadAgents; if either step fails, the test
        // ends before any page is built.
        ASSERT_TRUE(ReadFileBytes(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/filters/UserAgents.xml")), xml));
        ASSERT_TRUE(theUserAgentList.LoadAgents(xml));
    }
    void TearDown() override
    {
        // Loading an empty agents element replaces the fixture's agents with none.
        theUserAgentList.LoadAgents("<useragents/>");
        PageRig::TearDown();
    }
};

} // namespace

TEST_F(ThreadsPage, NumbersAreClampedOnEverySave)
{
    // Both algorithm keys are false and attempts is 0; the page is expected to open with the first
    // algorithm and 3 attempts.
    store.SetBool(L"DLAlgoritm1", false);
    store.SetBool(L"DLAlgoritm2", false);
    store.SetNumber(L"DLAttempts", 0);
    auto* page = Build(new CTabThreads());
    // Opened with the store clamped: FIFO chosen, attempts 3.
    EXPECT_TRUE(Get<wxRadioButton>(CTabThreads::kLinear)->GetValue());
    EXPECT_EQ(Get<wxTextCtrl>(CTabThreads::kAttempts)->GetValue(), "3");

    // Out-of-range values fall back to a default, not to the nearest bound. 0 and 201 parsing
    // threads both store 50, a time-out of 0 stores 60, 0 attempts store 3, and per-domain 0
    // stores 1. An empty field stores the same default as 0. 200, 1, 86400 and 9 are kept as
    // typed.
    const struct
    {
        const char* parsing;
        const char* perDomain;
        const char* timeout;
        const char* attempts;
        int parsingStored, perDomainStored, timeoutStored, attemptsStored;
    } cases[] = {
        {"0", "0", "0", "0", 50, 1, 60, 3},
        {"201", "7", "86400", "1", 50, 7, 86400, 1},
        {"200", "1", "1", "9", 200, 1, 1, 9},
        {"1", "", "", "", 1, 1, 60, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parsing);
        Type(CTabThreads::kParsingThreads, c.parsing);
        Type(CTabThreads::kThreadsPerDomain, c.perDomain);
        Type(CTabThreads::kTimeout, c.timeout);
        Type(CTabThreads::kAttempts, c.attempts);
        EXPECT_TRUE(page->LeavePage(1));
        EXPECT_EQ(store.GetNumber(L"NumParsingThreads"), c.parsingStored);
        EXPECT_EQ(store.GetNumber(L"ThreadsPerDomain"), c.perDomainStored);
        EXPECT_EQ(store.GetNumber(L"DLTimeout"), c.timeoutStored);
        EXPECT_EQ(store.GetNumber(L"DLAttempts"), c.attemptsStored);
        // The attempts box is rewritten with the stored value, so the user sees the clamped
        // number.
        EXPECT_EQ(Get<wxTextCtrl>(CTabThreads::kAttempts)->GetValue(),
                  std::to_string(c.attemptsStored));
    }
    // Saving keeps the first algorithm chosen when the page opened.
    EXPECT_TRUE(store.GetBool(L"DLAlgoritm1"));
    EXPECT_FALSE(store.GetBool(L"DLAlgoritm2"));
    // The per-domain controls follow "Distributed by domains".
    EXPECT_FALSE(Get<wxWindow>(CTabThreads::kThreadsPerDomain)->IsEnabled());
    // Choosing the distributed algorithm enables both per-domain controls.
    Click(CTabThreads::kDistributed);
    EXPECT_TRUE(Get<wxWindow>(CTabThreads::kThreadsPerDomain)->IsEnabled());
    EXPECT_TRUE(Get<wxWindow>(CTabThreads::kDomainLevel)->IsEnabled());
}

TEST_F(ThreadsPage, UserAgentsFromTheListAndACustomTextThatCannotBeSent)
{
    // The key holds a number here, and the page is expected to store an agent's name in its place
    // on save.
    store.SetNumber(L"UA_PredefinedMaskSIDX", 1); // the registered default names no agent
    store.SetBool(L"MaskUserAgent", true);
    store.SetBool(L"UA_CustomUserAgent", true);
    store.SetString(L"UA_CustomUserAgentString", L"Typed/1.0");
    auto* page = Build(new CTabThreads());
    auto* agents = Get<wxChoice>(CTabThreads::kPredefinedAgent);
    ASSERT_EQ(agents->GetCount(), 2u) << "the agent with a line break is not offered";
    EXPECT_EQ(agents->GetSelection(), 0);
    EXPECT_FALSE(agents->IsEnabled()) << "enabled only with \"From list\"";
    auto* custom = Get<wxComboBox>(CTabThreads::kCustomAgentText);
    EXPECT_EQ(custom->GetValue(), "Typed/1.0");
    EXPECT_EQ(custom->GetCount(), 2u);
    EXPECT_TRUE(custom->IsEnabled());

    ASSERT_TRUE(page->LeavePage(1));
    // Saving stores the name of the agent shown at index 0.
    EXPECT_EQ(store.GetString(L"UA_PredefinedMaskSIDX"), L"RandomAgent/1.0");

    Click(CTabThreads::kPredefinedMask);
    EXPECT_TRUE(agents->IsEnabled());
    EXPECT_FALSE(custom->IsEnabled());
    // Picks index 1 and then clears the mask box. The save still stores that agent's name, though
    // every agent control is disabled.
    agents->SetSelection(1);
    Click(CTabThreads::kMaskUserAgent, false);
    for (const int id :
         {CTabThreads::kRandomMask, CTabThreads::kPredefinedMask, CTabThreads::kCustomAgent,
          CTabThreads::kCustomAgentText, CTabThreads::kPredefinedAgent})
        EXPECT_FALSE(Get<wxWindow>(id)->IsEnabled()) << id;
    ASSERT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetString(L"UA_PredefinedMaskSIDX"), L"RandomAgent/2.0");

    // A custom text that would split the request's header is refused.
    custom->ChangeValue("Agent/1\r\nX-Other: 1");
    EXPECT_FALSE(page->LeavePage(1));
    EXPECT_EQ(TakeMessages().size(), 1u);
    // The leading blank and the trailing line break are trimmed, leaving no break inside, so the
    // text is accepted.
    custom->ChangeValue(" Agent/2\r\n");
    EXPECT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetString(L"UA_CustomUserAgentString"), L"Agent/2");
}

TEST_F(ThreadsPage, WithoutListedAgentsTheStoredChoiceStays)
{
    // Empties the list before the page is built, so the agent choice has no entries.
    theUserAgentList.LoadAgents("<useragents/>");
    store.SetString(L"UA_PredefinedMaskSIDX", L"Kept/1.0");
    auto* page = Build(new CTabThreads());
    EXPECT_EQ(Get<wxChoice>(CTabThreads::kPredefinedAgent)->GetCount(), 0u);
    ASSERT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetString(L"UA_PredefinedMaskSIDX"), L"Kept/1.0");
}
