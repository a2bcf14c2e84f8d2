// Masks of the places of a few characters in up to 64 characters of text.
#include "foundation/CharSetMask.h"

#include <gtest/gtest.h>

#include <string>

TEST(CharSetMask, MarksEveryPlaceOfTheCharacters)
{
    std::wstring text(70, L'x');
    // Even places get '<' and odd places get '=': '<' lands at 0, 8, 32 and 64, '=' at 7, 31 and
    // 63. Place 64 lies past the 64 scanned characters.
    for (const std::size_t at : {0, 7, 8, 31, 32, 63, 64})
        text[at] = at % 2 == 0 ? L'<' : L'=';
    // U+1003C has the same low 16 bits as '<' but must set no bit.
    text[40] = L'\x1003c'; // "<" beyond 16 bits is another character
    const wchar_t one[] = {L'<'};
    const wchar_t two[] = {L'=', L'<'};
    const wchar_t four[] = {L'[', L'(', L'{', L'='};
    const std::uint64_t less = (1ull << 0) | (1ull << 8) | (1ull << 32);
    const std::uint64_t equals = (1ull << 7) | (1ull << 31) | (1ull << 63);
    EXPECT_EQ(CharSetMask(text.data(), 64, one, 1), less);
    EXPECT_EQ(CharSetMask(text.data(), 64, two, 2), less | equals);
    EXPECT_EQ(CharSetMask(text.data(), 64, four, 4), equals);
    // With 33 characters only places 0 to 32 count, so the '=' at 63 drops out.
    EXPECT_EQ(CharSetMask(text.data(), 33, two, 2), less | (1ull << 7) | (1ull << 31));
    // Starting one character later shifts every place down by one, so the '<' at 64 becomes bit
    // 63.
    EXPECT_EQ(CharSetMask(text.data() + 1, 64, one, 1), (less >> 1) | (1ull << 63));

    const std::string bytes = "a<b=c";
    const char narrow[] = {'<', '='};
    EXPECT_EQ(CharSetMask(bytes.data(), bytes.size(), narrow, 2), 0b01010u);
}
