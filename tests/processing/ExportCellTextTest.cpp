/*
 * Tests the in-place cell cleaners used by the exporters and the list separator chosen from the
 * locale's decimal separator. Each cleaner takes a wide string, rewrites it and is checked against
 * an expected text. CutToWorkbookCell is checked on its own against the workbook cell limit of
 * 32,767 UTF-16 units.
 */
#include "processing/export/ExportCellText.h"
#include "processing/export/ListSeparator.h"

#include <gtest/gtest.h>

TEST(ListSeparator, IsSemicolonWhereTheDecimalSeparatorIsAComma)
{
    EXPECT_EQ(ListSeparatorForRadix(","), L";");
    EXPECT_EQ(ListSeparatorForRadix("."), L",");
    // A null radix gets the same answer as a comma, a semicolon.
    EXPECT_EQ(ListSeparatorForRadix(nullptr), L";");
}

TEST(ExportCellText, CellsAreCleanedAsTheirFormatNeeds)
{
    // Among the GuardFormulaStart cases, texts that read as a phone number or a plain signed
    // number keep their leading + or -, while "+cmd..." and "-A1" gain the apostrophe. A tab or CR
    // at the start is guarded as well, and an = inside the text is not.
    const struct
    {
        void (*clean)(std::wstring&);
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {FlattenTextCell, L"  a\r\nb\nc\td\re  ", L"a b c d e"},
        {FlattenTextCell, L"", L""},
        {JoinCellLines, L"a\r\nb\nc\rd\te", L"a b c d\te"},
        {DoubleQuotes, L"say \"hi\"", L"say \"\"hi\"\""},
        {GuardFormulaStart, L"=1+1", L"'=1+1"},
        {GuardFormulaStart, L"@SUM(A1)", L"'@SUM(A1)"},
        {GuardFormulaStart, L"\tx", L"'\tx"},
        {GuardFormulaStart, L"\rx", L"'\rx"},
        {GuardFormulaStart, L"+49 30 1234-5 (0)", L"+49 30 1234-5 (0)"},
        {GuardFormulaStart, L"-12.5/3", L"-12.5/3"},
        {GuardFormulaStart, L"+cmd|' /C calc'!A0", L"'+cmd|' /C calc'!A0"},
        {GuardFormulaStart, L"-A1", L"'-A1"},
        {GuardFormulaStart, L"a=b", L"a=b"},
        {GuardFormulaStart, L"", L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.in;
        c.clean(text);
        EXPECT_EQ(text, c.out) << "input: " << testing::PrintToString(std::wstring(c.in));
    }
}

TEST(ExportCellText, AWorkbookCellIsCutAtItsLimitNeverInsideACharacter)
{
    // A text of exactly the limit comes back whole.
    std::wstring fits(32767, L'a');
    CutToWorkbookCell(fits);
    EXPECT_EQ(fits.size(), 32767u);

    std::wstring longer = std::wstring(32766, L'a') + L"\U0001F600b";
    CutToWorkbookCell(longer);
    EXPECT_EQ(longer, std::wstring(32766, L'a')); // the pair would need 32,768 units

    // Each emoji counts as two units. 16,383 of them make 32,766 units, and one more would make
    // 32,768, so the cut stops at 16,383 whole characters.
    std::wstring wide(20000, L'\U0001F600');
    CutToWorkbookCell(wide);
    EXPECT_EQ(wide.size(), 16383u);
}
