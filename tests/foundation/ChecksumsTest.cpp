/*
 * Checks Crc32 over bytes, and Crc32OfText over wide text, against known values and against the
 * UTF-16LE bytes from ToUtf16LeBytes. It also checks the Rc4Init and Rc4Crypt pair. Rc4Init fills
 * an Rc4State from a key. Rc4Crypt advances that state as it enciphers a buffer in place, so one
 * state must be used in order across calls.
 */
#include "foundation/Checksums.h"

#include "foundation/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

TEST(Checksums, Crc32PublishedVectors)
{
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // A text is hashed as UTF-16LE, not as its narrow form.
    EXPECT_EQ(Crc32OfText(L"A"), Crc32(std::string("A\0", 2)));
    EXPECT_NE(Crc32OfText(L"A"), Crc32("A"));
    EXPECT_EQ(Crc32OfText(L""), 0u);
}

// The sum of a text is that of its UTF-16LE bytes, whether or not some
// characters take two units or are lone surrogates.
TEST(Checksums, TextIsSummedAsItsUtf16Bytes)
{
    const std::wstring texts[] = {
        L"http://a.example/b?c=d",
        L"caf\u00e9 \uD7FF\uE000\uFFFF",
        L"x\U0001F600y",
        std::wstring(1, static_cast<wchar_t>(0xD800)) + L"z",
        std::wstring(1, static_cast<wchar_t>(0x110000)),
    };
    for (const std::wstring& text : texts)
        EXPECT_EQ(Crc32OfText(text), Crc32(ToUtf16LeBytes(text))) << text.size();
    // Every length around the blocks of four units the sum takes at once.
    const std::wstring url = L"http://a.example/\uFFFF";
    // The URL has 18 units, so its prefixes of 1 to 18 units leave every remainder from 0 to 3
    // after the whole blocks of four.
    for (std::size_t n = 1; n <= url.size(); ++n)
        EXPECT_EQ(Crc32OfText(url.substr(0, n)), Crc32(ToUtf16LeBytes(url.substr(0, n)))) << n;
}

TEST(Checksums, Rc4PublishedVectors)
{
    struct Case
    {
        std::string key, plain, cipherHex;
    } cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    // Each ciphertext is written as lowercase hex, two digits per byte, for comparison.
    for (const auto& c : cases) {
        Rc4State state;
        Rc4Init(c.key.data(), c.key.size(), state);
        std::string buffer = c.plain;
        Rc4Crypt(buffer.data(), buffer.size(), state);
        std::string hex;
        for (unsigned char b : buffer) {
            char two[3];
            // sizeof two is 3: two digits plus the terminator.
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        EXPECT_EQ(hex, c.cipherHex) << c.key;
    }
}

TEST(Checksums, Rc4StreamContinuesAcrossCallsAndInverts)
{
    const std::string key = "k3yK3y!!";
    std::string whole = "a buffer enciphered in one go or in two halves";
    std::string halves = whole;
    Rc4State a, b, c;
    Rc4Init(key.data(), key.size(), a);
    Rc4Init(key.data(), key.size(), b);
    Rc4Crypt(whole.data(), whole.size(), a);
    // Enciphering the first 10 bytes and then the rest with one state must match a single call
    // over the whole buffer.
    Rc4Crypt(halves.data(), 10, b);
    Rc4Crypt(halves.data() + 10, halves.size() - 10, b);
    EXPECT_EQ(whole, halves);
    // A fresh state from the same key gives the same keystream, so enciphering a second time
    // restores the plain text.
    Rc4Init(key.data(), key.size(), c);
    Rc4Crypt(whole.data(), whole.size(), c);
    EXPECT_EQ(whole, "a buffer enciphered in one go or in two halves");
}
