/*
 * Exercises the encoding-aware text file class on real files in temporary folders. Each encoding
 * is written and read back, and raw bytes from other writers are decoded. Seeking and appending
 * are checked around the byte-order mark. Failures must show up as errno codes or as the error
 * flag, and created or replaced files must end up with mode 0600. Small helpers read a file back
 * through the class, compare line lists with a short message, and fetch raw bytes and permission
 * bits, so each test states only its inputs and expected results.
 */
#include "foundation/CStdioFileEx.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

using Lines = std::vector<std::wstring>;

namespace {

// Reads the file line by line in the given code page. A file that will not open yields the single
// line "<not opened>", so the comparison fails with a readable value instead of an empty list.
// After the loop it checks that the end clears the output and that it persists.
Lines ReadAll(const std::wstring& path, int codePage)
{
    CStdioFileEx file;
    file.SetCodePage(codePage);
    Lines lines;
    if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
        return {L"<not opened>"};
    std::wstring line;
    while (file.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(line, L"") << "the end gives an empty text";
    EXPECT_FALSE(file.ReadString(line)) << "the end stays the end";
    return lines;
}

// The first line that differs, briefly, so a long line does not flood the log.
std::string FirstDifference(const Lines& got, const Lines& want)
{
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::wstring a = i < got.size() ? got[i] : L"<none>";
        const std::wstring b = i < want.size() ? want[i] : L"<none>";
        if (a != b)
            return "line " + std::to_string(i) + ": got \"" + ToUtf8(a.substr(0, 40)) +
                   "\" want \"" + ToUtf8(b.substr(0, 40)) + "\"";
    }
    return {};
}

std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

// Keeps only the permission bits, and returns 0 when stat fails, so a missing file can never pass
// a 0600 check.
unsigned ModeOf(const std::wstring& path)
{
    struct stat st = {};
    return ::stat(ToUtf8(path).c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace

TEST(CStdioFileEx, RoundTripsInEachEncoding)
{
    struct Case
    {
        int writeCodePage;
        int readCodePage; // UTF-16 is found by its mark whatever the reader's code page
        std::string mark;
        std::wstring special;
    } cases[] = {
        {CStdioFileEx::kCodePageUtf16, CStdioFileEx::kCodePageDefault, "\xff\xfe",
         L"\u00e9\u20ac\U0001F600\u4e2d"},
        {CStdioFileEx::kCodePageUtf8, CStdioFileEx::kCodePageUtf8, "\xef\xbb\xbf",
         L"\u00e9\u20ac\U0001F600\u4e2d"},
        {CStdioFileEx::kCodePageDefault, CStdioFileEx::kCodePageDefault, "",
         L"\u00e9\u20ac\u0152\u00ff"}, // Windows-1252: E9 80 8C FF
    };
    // A line of 10,001 characters with one accented character in the middle shows that reading
    // does not split or corrupt long lines.
    const std::wstring longLine = std::wstring(5000, L'x') + L"\u00e9" + std::wstring(5000, L'y');
    const Lines lines = {L"first", L"", L"\t tabs and spaces ", longLine, L"last"};
    for (const auto& c : cases) {
        // Each encoding is tried with CRLF and with LF line ends, and both must come back without
        // the line end.
        for (const std::wstring eol : {L"\r\n", L"\n"}) {
            TempDir dir;
            const std::wstring path = dir.Path(L"t.txt");
            Lines want = lines;
            // The encoding's special characters go in as the second line, giving six lines in all.
            want.insert(want.begin() + 1, c.special);
            {
                CStdioFileEx file;
                file.SetCodePage(c.writeCodePage);
                ASSERT_TRUE(file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));
                for (std::size_t i = 0; i < want.size(); ++i) // the last line has no line end
                    ASSERT_TRUE(file.WriteString(want[i] + (i + 1 < want.size() ? eol : L"")));
                ASSERT_TRUE(file.Close());
            }
            const std::string label =
                std::to_string(c.writeCodePage) + (eol.size() == 2 ? " crlf" : " lf");
            // The file must start with the encoding's byte-order mark. The default code page
            // writes none, so its expected prefix is empty.
            EXPECT_EQ(FileBytes(path).substr(0, c.mark.size()), c.mark) << label;
            EXPECT_EQ(FirstDifference(ReadAll(path, c.readCodePage), want), "") << label;
            EXPECT_EQ(ModeOf(path), 0600u) << label;
        }
    }
}

TEST(CStdioFileEx, ReadsFilesOfOtherWriters)
{
    using namespace std::string_literals;
    // codePage is the reader's setting. The UTF-16 rows use several values to show that the mark
    // decides the encoding. Notable expectations are these. An odd trailing UTF-16 byte is
    // dropped. A lone surrogate pair becomes one character. A bad UTF-8 byte becomes U+FFFD. A
    // UTF-8 mark read in the default code page stays as three characters of text. A CR before LF
    // or at the very end is dropped, but inside a line it stays. An unknown code page keeps the
    // line count but empties each line.
    struct Case
    {
        const char* label;
        std::string bytes;
        int codePage;
        Lines want;
    } cases[] = {
        {"utf-16 mark, crlf", "\xff\xfe" "a\0\r\0\n\0\xe9\0\r\0\n\0"s, -1, {L"a", L"\u00e9"}},
        {"utf-16 odd last byte", "\xff\xfe" "a\0\n\0b"s, -1, {L"a"}},
        {"utf-16 pair", "\xff\xfe" "\x3d\xd8\x00\xde"s, 65001, {L"\U0001F600"}},
        {"utf-8 with mark", "\xef\xbb\xbf" "abc\r\nd", 65001, {L"abc", L"d"}},
        {"utf-8 without mark keeps its start", "abc\ndef\n", 65001, {L"abc", L"def"}},
        {"utf-8 short file", "ab", 65001, {L"ab"}},
        {"utf-8 broken bytes", "a\xff" "b\n", 65001, {L"a\uFFFDb"}},
        {"ansi: windows-1252, pass-through bytes", "\x80\x81\xe9\r\n", -1, {L"\u20ac\u0081\u00e9"}},
        {"windows-1251", "\xcf\xf0\xe8\n", 1251, {L"\u041f\u0440\u0438"}},
        {"ansi keeps a utf-8 mark as text", "\xef\xbb\xbfx", -1, {L"\u00ef\u00bb\u00bfx"}},
        {"only cr", "\r\n\r", 65001, {L"", L""}},
        {"cr inside a line stays", "a\rb\n", 65001, {L"a\rb"}},
        {"empty lines", "\n\n", -1, {L"", L""}},
        {"empty file", "", 65001, {}},
        {"unknown code page gives empty lines", "abc\ndef", 12345, {L"", L""}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The bytes are written directly, bypassing the class, so the reader sees exactly what
        // another program would leave.
        ASSERT_TRUE(WriteFileAtomically(dir.Path(L"f.txt"), c.bytes));
        EXPECT_EQ(ReadAll(dir.Path(L"f.txt"), c.codePage), c.want) << c.label;
    }
}

TEST(CStdioFileEx, SeekingToTheStartSkipsTheMarkAgain)
{
    for (const std::string mark : {"\xef\xbb\xbf", ""}) {
        TempDir dir;
        ASSERT_TRUE(WriteFileAtomically(dir.Path(L"f.txt"), mark + "one\ntwo\n"));
        CStdioFileEx file;
        file.SetCodePage(CStdioFileEx::kCodePageUtf8);
        ASSERT_TRUE(file.Open(dir.Path(L"f.txt"), CStdioFileEx::modeRead));
        std::wstring line;
        ASSERT_TRUE(file.ReadString(line));
        ASSERT_TRUE(file.ReadString(line));
        // Seeking to 0 reports 0, yet the next read gives "one" rather than the mark as text.
        EXPECT_EQ(file.Seek(0, CStdioFileEx::begin), 0);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, L"one");
        // Other offsets are raw byte positions: the mark (3 bytes or none) plus "one\n" (4 bytes)
        // gives 7 or 4.
        const std::int64_t second = static_cast<std::int64_t>(mark.size()) + 4;
        EXPECT_EQ(file.Seek(second, CStdioFileEx::begin), second);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, L"two");
    }
}

TEST(CStdioFileEx, AppendingKeepsContentAndWritesNoSecondMark)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"f.txt");
    // modeNoTruncate keeps the earlier text. After seeking to the end, the second write finds a
    // non-empty file, so the expected bytes hold a single mark.
    const unsigned append =
        CStdioFileEx::modeCreate | CStdioFileEx::modeNoTruncate | CStdioFileEx::modeWrite;
    for (const wchar_t* text : {L"one\n", L"two\n"}) {
        CStdioFileEx file;
        file.SetCodePage(CStdioFileEx::kCodePageUtf8);
        ASSERT_TRUE(file.Open(path, append));
        ASSERT_GE(file.Seek(0, CStdioFileEx::end), 0);
        ASSERT_TRUE(file.WriteString(text));
    }
    EXPECT_EQ(FileBytes(path), "\xef\xbb\xbfone\ntwo\n");
}

TEST(CStdioFileEx, FailuresAreReported)
{
    TempDir dir;
    CStdioFileEx file;
    int error = 0;
    // The optional third argument receives the errno of a failed open: ENOENT for a missing file,
    // and EISDIR for the folder itself.
    EXPECT_FALSE(file.Open(dir.Path(L"missing.txt"), CStdioFileEx::modeRead, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(file.Open(dir.Path(), CStdioFileEx::modeRead, &error));
    EXPECT_EQ(error, EISDIR);
    const unsigned create = CStdioFileEx::modeCreate | CStdioFileEx::modeWrite;
    EXPECT_FALSE(file.Open(dir.Path(L"no/folder.txt"), create));
    // After the failed open, a read must clear the stale text as well as return false.
    std::wstring line = L"stale";
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_EQ(line, L"");
    EXPECT_FALSE(file.WriteString(L"x"));

    // Text a file opened for reading cannot take, or a code page we do not know.
    ASSERT_TRUE(WriteFileAtomically(dir.Path(L"f.txt"), "abc\n"));
    ASSERT_TRUE(file.Open(dir.Path(L"f.txt"), CStdioFileEx::modeRead));
    EXPECT_FALSE(file.WriteString(L"x"));
    // The code page is set before Open, and an unknown one makes the first write fail even though
    // the file opened.
    file.SetCodePage(12345);
    ASSERT_TRUE(file.Open(dir.Path(L"g.txt"), create));
    EXPECT_FALSE(file.WriteString(L"x"));
}

TEST(CStdioFileEx, ReplacingAFileMakesItPrivate)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"f.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "old text that is longer\n"));
    // The old file is made world-readable first, so mode 0600 afterwards shows that replacing it
    // resets the permissions. Its longer old text must also be gone.
    ASSERT_EQ(::chmod(ToUtf8(path).c_str(), 0644), 0);
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeReadWrite));
    ASSERT_TRUE(file.WriteString(L"new\n"));
    EXPECT_EQ(file.Seek(0, CStdioFileEx::begin), 0);
    std::wstring line;
    ASSERT_TRUE(file.ReadString(line)); // reading right after writing
    EXPECT_EQ(line, L"new");
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(FileBytes(path), "new\n");
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(CStdioFileEx, AReadErrorIsNotTheEndAndLongLinesFail)
{
    CStdioFileEx file;
    std::wstring line;
    // Reading address 0 of our own memory fails with EIO.
    ASSERT_TRUE(file.Open(L"/proc/self/mem", CStdioFileEx::modeRead));
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(file.HasError());

    TempDir dir;
    // A line of exactly kMaxLineBytes followed by CRLF is accepted. Two more bytes before the LF
    // exceed the limit, so the read fails, the error flag is set and the output is emptied.
    const std::string longLine(CStdioFileEx::kMaxLineBytes, 'x');
    for (const std::string& tail : {std::string("\r\nnext\n"), std::string("yz\nnext\n")}) {
        ASSERT_TRUE(WriteFileAtomically(dir.Path(L"long.txt"), longLine + tail));
        file.SetCodePage(CStdioFileEx::kCodePageUtf8);
        // The same object is reopened on each pass, so Open must also clear the error left by the
        // previous file.
        ASSERT_TRUE(file.Open(dir.Path(L"long.txt"), CStdioFileEx::modeRead));
        const bool fits = tail[0] == '\r';
        EXPECT_EQ(file.ReadString(line), fits);
        EXPECT_EQ(file.HasError(), !fits);
        EXPECT_EQ(line.size(), fits ? longLine.size() : 0u);
    }
}
