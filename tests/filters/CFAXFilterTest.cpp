// The fax filter: digit runs, "00" numbers, separators and the word lists.
#include "filters/CFAXFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Sentinel that Judge returns when the filter rejects a row. Each case compares against it, so a
// stored value equal to this text could not be told apart from a drop.
constexpr wchar_t kDropped[] = L"(dropped)";

// The stored number, or "(dropped)".
std::wstring Judge(CFAXFilter& filter, const wchar_t* number, const wchar_t* context)
{
    // The row the filter judges. Field 0 is the number, which the filter may rewrite in place.
    // Field 2 is the surrounding text that the word tests read, and field 1 stays empty.
    std::vector<std::wstring> fields{number, L"", context};
    // On acceptance this returns field 0 after the filter is done with it, so one comparison
    // checks both the decision and the stored form: "555 1234" comes back as "555-1234".
    return filter.AcceptResult(L"", ZK_JOB(), L"", fields) ? fields[0] : kDropped;
}

std::unique_ptr<CFAXFilter, ZelkRelease> LoadedFilter()
{
    std::unique_ptr<CFAXFilter, ZelkRelease> filter(new CFAXFilter);
    // LoadSettings is called after the caller has set its keys, as every test here does, so the
    // filter starts from exactly those settings.
    filter->LoadSettings();
    return filter;
}

} // namespace

TEST(CFAXFilter, NumbersAsTheDefaultsJudgeThem)
{
    ScopedSettings keep{theProjectSettings};
    theProjectSettings.Clear();
    // With only "Fax" as the required word, the cases show that it matches regardless of case
    // ("FAX", "fax") and that a context holding only "Phone" drops.
    theProjectSettings.SetBool(L"FaxStringMustContains", true);
    theProjectSettings.SetString(L"FaxContainsString", L"Fax");
    auto filter = LoadedFilter();
    struct Case
    {
        const wchar_t* number;
        const wchar_t* context;
        std::wstring stored;
    } const cases[] = {
        {L"555 1234", L"Fax: 555 1234", L"555-1234"},
        {L"555 1234", L"FAX 555 1234", L"555-1234"},
        {L"555 1234", L"Phone: 555 1234", kDropped},
        {L"555 1234", L"Fax 1555 1234", kDropped},       // the tail of a longer run
        {L" 555-1234 ", L"fax 555-1234", L" 555-1234 "}, // judged trimmed, kept as found
        {L"030.123.45", L"fax 030.123.45", L"030-123-45"},
        {L"030 . 123", L"fax 030 . 123", L"030-123"},
        {L"0012345678", L"fax 0012345678", kDropped},
        {L"001234567890", L"fax 001234567890", kDropped},
        {L"0012345678901", L"fax 0012345678901", L"0012345678901"},
        {L"", L"fax", kDropped},
    };
    // The table shows the number must stand as a whole digit run in the context ("1555 1234"
    // drops). Spaces and dots between groups are stored as "-", and a padded number is kept
    // untrimmed. Here "00" numbers of 10 and 12 characters drop, while the 13-character one is
    // kept unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(Judge(*filter, c.number, c.context), c.stored) << c.number << L" / " << c.context;
}

TEST(CFAXFilter, DoubleZeroBecomesPlus)
{
    ScopedSettings keep{theProjectSettings};
    theProjectSettings.Clear();
    theProjectSettings.SetBool(L"FaxNoDoubleZero", true);
    auto filter = LoadedFilter();
    // A leading "00" is stored as "+": the 13-character "0012345678901" becomes "+12345678901".
    // The context "x" has no fax word, which passes because Clear left the word tests off.
    EXPECT_EQ(Judge(*filter, L"0012345678901", L"x 0012345678901"), L"+12345678901");
    EXPECT_EQ(Judge(*filter, L"0012345678", L"x"), kDropped);
    // The bare "00" is kept as it came, while the 10-character "00" number above drops.
    EXPECT_EQ(Judge(*filter, L"00", L"x"), L"00");
}

TEST(CFAXFilter, WordLists)
{
    ScopedSettings keep{theProjectSettings};
    struct Case
    {
        bool must;
        const wchar_t* mustWords;
        bool mustNot;
        const wchar_t* mustNotWords;
        const wchar_t* context;
        bool kept;
    } const cases[] = {
        {true, L" , ,", false, L"", L"Tel 555 1234", true}, // no words: test off
        {true, L"fax, telefax", false, L"", L"Telefax 555 1234", true},
        {true, L"fax, telefax", false, L"", L"Tel 555 1234", false},
        {false, L"fax", true, L"mobile,  Cell ", L"CELL 555 1234", false},
        {false, L"fax", true, L"mobile,  Cell ", L"Tel 555 1234", true},
        {true, L"fax", true, L"mobile", L"fax mobile 555 1234", false},
    };
    // Settings are cleared and a new filter is loaded for each case, so no case inherits words or
    // switches from the one before.
    for (const Case& c : cases) {
        theProjectSettings.Clear();
        theProjectSettings.SetBool(L"FaxStringMustContains", c.must);
        theProjectSettings.SetString(L"FaxContainsString", c.mustWords);
        theProjectSettings.SetBool(L"FaxStringNotContains", c.mustNot);
        theProjectSettings.SetString(L"FaxNotContainsString", c.mustNotWords);
        auto filter = LoadedFilter();
        // Only keep or drop is checked. Words are split on commas with blanks trimmed and compared
        // ignoring case. A list of separators only turns its test off, and a forbidden word drops
        // a row even when a required word is present.
        EXPECT_EQ(Judge(*filter, L"555 1234", c.context) != kDropped, c.kept) << c.context;
    }
}
