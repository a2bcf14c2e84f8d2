/*
 * Checks that CZelkMultiplexFormula builds its key text from the chosen result fields, and that
 * Evaluate gives the CRC-32 of that exact key text.
 */
#include "processing/CZelkMultiplexFormula.h"

#include "foundation/Checksums.h"

#include <gtest/gtest.h>

TEST(CZelkMultiplexFormula, JoinsTheUniqueFields)
{
    const struct
    {
        std::vector<int> unique;
        int caseFlag;
        ResultFields fields;
        const wchar_t* keyText;
    } cases[] = {
        {{0, 2}, 0, {L"Name", L"skipped", L"Meta"}, L"name\tmeta"},
        {{2, 0}, 0, {L"a", L"x", L"b"}, L"b\ta"},
        {{0, 1}, 0, {L"", L"b"}, L"b"},
        {{0, 1}, 0, {L"a", L""}, L"a\t"},
        {{0, 1}, 1, {L"A", L"B"}, L"A\tB"},
        // Unique fields the result does not carry read as empty.
        {{0, 5}, 0, {L"a"}, L"a\t"},
        {{0, 1}, 0, {L"", L""}, L""},
        {{}, 0, {L"a"}, L""},
    };
    // Fields are joined by tabs in the order given and lowered unless the case flag is 1. {"",
    // "b"} gives "b", but {"a", ""} gives "a\t". All-empty fields or no chosen fields give an
    // empty key.
    for (const auto& c : cases) {
        CZelkMultiplexFormula formula(L"Meta.Formula");
        formula.SetFields(c.unique);
        formula.SetCase(c.caseFlag);
        EXPECT_EQ(formula.KeyText(c.fields), c.keyText);
        EXPECT_EQ(formula.Evaluate(c.fields), Crc32OfText(c.keyText));
    }
}
