/*
 * Checks how the simple formula turns one chosen field into a key. KeyText folds case unless the
 * case flag keeps it, drops the listed symbols, and keeps at most maxRight characters from the
 * end. Evaluate gives the CRC-32 of that text, or 0 when it is empty. Each table row gets a fresh
 * formula.
 */
#include "processing/CZelkSimpleFormula.h"

#include "foundation/Checksums.h"

#include <gtest/gtest.h>

namespace {

// The separators phone numbers are written with; removing them leaves only the digits.
constexpr wchar_t kPhoneSymbols[] = L"-(). []+";

struct Settings
{
    int caseFlag = 0;
    const wchar_t* remove = L"";
    int maxRight = 0;
    int field = 0;
};

void Configure(CZelkSimpleFormula& formula, const Settings& s)
{
    formula.SetCase(s.caseFlag);
    formula.SetRemoveSymbols(s.remove);
    formula.SetMaxRightSymbols(s.maxRight);
    formula.SetField(s.field);
}

} // namespace

TEST(CZelkSimpleFormula, DecidesWhichResultsAreTheSame)
{
    const struct
    {
        Settings settings;
        ResultFields a, b;
        bool same;
    } cases[] = {
        {{}, {L"John.Doe@Example.COM"}, {L"john.doe@example.com"}, true},
        {{.caseFlag = 1}, {L"John.Doe@Example.COM"}, {L"john.doe@example.com"}, false},
        // Only the low byte of the case flag counts.
        {{.caseFlag = 0x100}, {L"A@B.C"}, {L"a@b.c"}, true},
        // Letters beyond ASCII fold whatever the process locale is.
        {{}, {L"ÉLAN@Café.fr"}, {L"élan@café.fr"}, true},
        {{.remove = kPhoneSymbols}, {L"+49 (30) 123-4567"}, {L"4930.1234567"}, true},
        {{.remove = kPhoneSymbols}, {L"+49 (30) 123-4567"}, {L"4930 1234568"}, false},
        {{.remove = kPhoneSymbols, .maxRight = 7}, {L"+1 (555) 123-4567"}, {L"0044 123 4567"}, true},
        // A value shorter than the kept end is used whole.
        {{.maxRight = 7}, {L"12345"}, {L"012345"}, false},
        {{.field = 2}, {L"x", L"", L"Fax 1"}, {L"y", L"other", L"FAX 1"}, true},
    };
    // With the symbols removed and 7 characters kept, '+1 (555) 123-4567' becomes '15551234567'
    // and then '1234567', as does '0044 123 4567', so the two match.
    for (const auto& c : cases) {
        CZelkSimpleFormula formula(L"T.Formula");
        Configure(formula, c.settings);
        const auto keyA = formula.Evaluate(c.a);
        const auto keyB = formula.Evaluate(c.b);
        EXPECT_NE(keyA, 0u) << c.a[0];
        EXPECT_EQ(keyA, Crc32OfText(formula.KeyText(c.a)));
        EXPECT_EQ(formula.KeyText(c.a) == formula.KeyText(c.b), c.same) << c.a[0] << " / " << c.b[0];
        EXPECT_EQ(keyA == keyB, c.same) << c.a[0] << " / " << c.b[0];
    }
}

TEST(CZelkSimpleFormula, ResultsWithoutAKeyGetZero)
{
    const struct
    {
        Settings settings;
        ResultFields fields;
    } cases[] = {
        {{}, {}},
        {{}, {L""}},
        // The unique field lies past what the result carries: empty, not a stray read.
        {{.field = 3}, {L"a", L"b"}},
        {{.field = -1}, {L"a"}},
        {{.remove = kPhoneSymbols}, {L"(-) []"}},
        {{.maxRight = -1}, {L"12345"}},
    };
    // A missing or negative field, a value made only of removed symbols, and a negative kept
    // length all leave an empty key text, which maps to 0.
    for (const auto& c : cases) {
        CZelkSimpleFormula formula(L"T.Formula");
        Configure(formula, c.settings);
        EXPECT_EQ(formula.KeyText(c.fields), L"");
        EXPECT_EQ(formula.Evaluate(c.fields), 0u);
    }
}
