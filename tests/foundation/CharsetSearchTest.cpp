/*
 * Checks FindPageCharset and FindHeaderCharset against the regular-expression reference in
 * markup_reference. The checks run on the test page corpus, on generated header blocks, and
 * character by character. ExpectedPageCharset and ExpectedHeaderCharset turn the reference's
 * bool-plus-output results into optionals. Owned copies the scanner's optional views into owning
 * strings, so both sides compare with EXPECT_EQ.
 */
#include "foundation/CharsetSearch.h"

#include "foundation/MarkupRegExp.h"
#include "foundation/TextCodec.h"
#include "tests/support/MarkupCorpus.h"
#include "tests/support/MarkupReference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::optional<std::string> ExpectedPageCharset(std::string_view page)
{
    std::string name;
    if (!markup_reference::FindPageCharset(page, name))
        return std::nullopt;
    return name;
}

std::optional<std::wstring> ExpectedHeaderCharset(std::wstring_view headers)
{
    std::wstring name;
    if (!markup_reference::FindHeaderCharset(headers, name))
        return std::nullopt;
    return name;
}

template <class View> auto Owned(const std::optional<View>& view)
{
    using String = std::basic_string<typename View::value_type>;
    return view ? std::optional<String>(String(*view)) : std::nullopt;
}

} // namespace

TEST(CharsetSearch, PagesGiveWhatTheExpressionsGive)
{
    for (const std::wstring& page : MarkupTestPages()) {
        const std::string bytes = ToUtf8(page);
        // The scanner gets the page only up to EndOfLastTag, while the reference sees the whole
        // page, so that prefix must give the same answer.
        EXPECT_EQ(Owned(FindPageCharset(bytes.substr(0, EndOfLastTag(bytes)))),
                  ExpectedPageCharset(bytes))
            << ::testing::PrintToString(bytes);
    }
}

TEST(CharsetSearch, HeadersGiveWhatTheExpressionGives)
{
    for (const std::wstring& headers : GeneratedHeaderBlocks(3000))
        EXPECT_EQ(Owned(FindHeaderCharset(headers)), ExpectedHeaderCharset(headers))
            << ::testing::PrintToString(headers);
}

// Which characters a charset name is made of, and which end the line the
// name must be on, for every character of the basic plane and the planes'
// aliases of the line separators.
TEST(CharsetSearch, HeaderCharactersAgreeWithTheExpression)
{
    std::vector<char32_t> characters;
    // The loop starts at 1, so it covers every basic-plane character except NUL.
    for (char32_t c = 1; c < 0x10000; ++c)
        characters.push_back(c);
    // These lie beyond the basic plane; 0x10085, 0x12028 and 0x12029 share their low 16 bits with
    // U+0085, U+2028 and U+2029.
    for (char32_t c : {0x10085u, 0x12028u, 0x12029u, 0x1d7ceu, 0x10400u})
        characters.push_back(c);
    int mismatches = 0;
    for (char32_t c : characters) {
        const std::wstring one(1, static_cast<wchar_t>(c));
        // Each character is tried once inside the charset name and once between the ';' and
        // "charset=".
        for (const std::wstring& headers : {L"Content-Type: a; charset=x" + one + L"y",
                                            L"Content-Type: a;" + one + L"charset=utf-8"}) {
            // Only the first nine mismatches are reported, so a systematic difference does not
            // flood the output.
            if (Owned(FindHeaderCharset(headers)) != ExpectedHeaderCharset(headers) &&
                ++mismatches < 10)
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}
