/*
 * Tests the connection-type table and the network page. It checks each listed speed's three
 * levels, and that choosing a type fills the level edits without storing them. It also checks that
 * saving clamps the thread count and limits, and that the edits accept digits only.
 */
#include "config/ST_Network.h"

#include "config/ConnectionTypes.h"
#include "tests/config/PageRig.h"

#include <wx/textctrl.h>
#include <wx/valnum.h>

using NetworkPage = PageRig;

// The levels each connection type fills: 0.9, 0.6 and 0.3 of its speed as
// single-precision factors, truncated, normal and low at least 1.
TEST(ConnectionTypes, TheTwentyTwoTypesAndTheirLevels)
{
    // Worked row for speed 80: 0.9f is slightly below 0.9, so 80 × 0.9f ≈ 71.9999981, which
    // truncates to 71. The products 80 × 0.6f and 80 × 0.3f land just above 48 and 24.
    const int expected[21][4] = {
        {4, 3, 2, 1},
        {7, 6, 4, 2},
        {8, 7, 4, 2},
        {12, 10, 7, 3},
        {16, 14, 9, 4},
        {24, 21, 14, 7},
        {32, 28, 19, 9},
        {48, 43, 28, 14},
        {64, 57, 38, 19},
        {80, 71, 48, 24},
        {96, 86, 57, 28},
        {128, 115, 76, 38},
        {256, 230, 153, 76},
        {384, 345, 230, 115},
        {512, 460, 307, 153},
        {1024, 921, 614, 307},
        {1280, 1151, 768, 384},
        {2560, 2303, 1536, 768},
        {5120, 4607, 3072, 1536},
        {6400, 5759, 3840, 1920},
        {12800, 11519, 7680, 3840},
    };
    // Speeds and levels are checked for the first 21 entries only; the custom entry is checked for
    // having no text.
    ASSERT_EQ(kConnectionTypes.size(), 22u);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kConnectionTypes[i].speed, expected[i][0]);
        const SPEED_LEVELS levels = LevelsOfConnection(kConnectionTypes[i].speed);
        EXPECT_EQ(levels.high, expected[i][1]);
        EXPECT_EQ(levels.normal, expected[i][2]);
        EXPECT_EQ(levels.low, expected[i][3]);
    }
    EXPECT_EQ(kConnectionTypes[kCustomConnectionType].text, nullptr);
    // For speed 1, 0.6f and 0.3f truncate to 0 and are raised to 1.
    EXPECT_EQ(LevelsOfConnection(1).normal, 1); // never below 1
    EXPECT_EQ(LevelsOfConnection(1).low, 1);
}

TEST_F(NetworkPage, AConnectionTypeFillsTheLevelsAndTheSaveClamps)
{
    store.SetNumber(L"ConnectionType", 21);
    store.SetNumber(L"HighLimit", 5);
    auto* page = Build(new ST_Network());
    // Type 21 is custom, so the stored HighLimit of 5 is shown unchanged.
    EXPECT_EQ(Get<wxTextCtrl>(ST_Network::kHighLimit)->GetValue(), "5");

    Choose(ST_Network::kConnectionType, 9); // "640 k / xx"
    EXPECT_EQ(Get<wxTextCtrl>(ST_Network::kHighLimit)->GetValue(), "71");
    EXPECT_EQ(Get<wxTextCtrl>(ST_Network::kNormalLimit)->GetValue(), "48");
    EXPECT_EQ(Get<wxTextCtrl>(ST_Network::kLowLimit)->GetValue(), "24");
    EXPECT_EQ(store.GetNumber(L"LowLimit"), 0) << "nothing stored before the save";
    Choose(ST_Network::kConnectionType, 21); // custom: the edits stay
    EXPECT_EQ(Get<wxTextCtrl>(ST_Network::kLowLimit)->GetValue(), "24");

    // Stored and shown clamped; past 4,194,303 KB/s the limiter's bytes
    // would overflow into "unlimited".
    const struct
    {
        const char* threads;
        const char* limit;
        int storedThreads;
        int storedLimit;
    } cases[] = {{"0", "4194304", 1, 4194303},
                 {"80", "99999999999", 50, 4194303},
                 {"50", "4194303", 50, 4194303},
                 {"1", "0", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threads);
        Type(ST_Network::kMaxThreads, c.threads);
        Type(ST_Network::kHighLimit, c.limit);
        EXPECT_TRUE(page->LeavePage(1));
        EXPECT_EQ(store.GetNumber(L"MaxThreads"), c.storedThreads);
        EXPECT_EQ(store.GetNumber(L"HighLimit"), c.storedLimit);
        EXPECT_EQ(Get<wxTextCtrl>(ST_Network::kMaxThreads)->GetValue(),
                  std::to_string(c.storedThreads));
        EXPECT_EQ(Get<wxTextCtrl>(ST_Network::kHighLimit)->GetValue(),
                  std::to_string(c.storedLimit));
    }
    EXPECT_EQ(store.GetNumber(L"ConnectionType"), 21);
    // LowLimit keeps the 24 filled in by the earlier choice, now saved while the type is custom.
    EXPECT_EQ(store.GetNumber(L"LowLimit"), 24);
    // The edits take digits only: no letters, no sign.
    for (const int id : {ST_Network::kHighLimit, ST_Network::kMaxThreads})
        EXPECT_TRUE(
            dynamic_cast<wxIntegerValidator<unsigned>*>(Get<wxTextCtrl>(id)->GetValidator()));
}
