/*
 * Checks that CZipContainer writes an archive entry by entry and reads it back line by line, and
 * how it handles damaged input and failures before the archive is committed. WriteSample builds
 * the shared archive by calling Create, AddEntry, the write calls, CloseEntry and Close in turn.
 * ReadEntry turns one entry into comparable lines through OpenEntry, ReadEntryData, HasReadError
 * and CloseEntry. The old file at the path must survive when the writer is destroyed while open,
 * when a write runs out of space, or when Create fails. No staging file may be left in the folder.
 */
#include "foundation/CZipContainer.h"
#include "foundation/TextFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The entry's lines; lines above 100 bytes as their length.
Lines ReadEntry(CZipContainer& zip, const std::wstring& name)
{
    Lines lines;
    // A missing entry gives a single marker line, so the caller can tell it apart from an empty
    // entry, which gives no lines at all.
    if (!zip.OpenEntry(name))
        return {"<no entry>"};
    std::string line;
    while (zip.ReadEntryData(line))
        lines.push_back(line.size() > 100 ? std::to_string(line.size()) : line);
    // The marker comes after whatever lines were read before the failure, so callers check it with
    // back().
    if (zip.HasReadError())
        lines.push_back("<error>");
    // Closing an entry is expected to succeed unless reading has already failed.
    EXPECT_TRUE(zip.CloseEntry(false) || zip.HasReadError());
    return lines;
}

std::size_t FilesIn(const TempDir& dir)
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir.PathUtf8()), fs::directory_iterator()));
}

// Writes the archive the tests read: three entries, the last one big.
bool WriteSample(const std::wstring& path, const std::string& big)
{
    CZipContainer zip;
    // An empty WriteString must return false without spoiling the archive, since the chain goes on
    // writing. a.txt gets no final line break. empty.txt is ended by the next AddEntry with no
    // data in it. big.txt is closed explicitly before Close commits the archive.
    return zip.Create(path) && zip.AddEntry(L"/some/folder/a.txt") && !zip.WriteString(L"") &&
           zip.WriteString(L"one\r\n\nthr\u00e9e") && zip.AddEntry(L"empty.txt") &&
           zip.AddEntry(L"big.txt") && zip.WriteStringA(big) && zip.CloseEntry(false) &&
           zip.Close(false);
}

} // namespace

TEST(CZipContainer, EntriesRoundTripLineByLine)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"p.zelkz");
    const std::string longLine(200000, 'x');
    // Two 200000-byte lines joined by one "\n", with no trailing break, read back as exactly two
    // lines.
    ASSERT_TRUE(WriteSample(path, longLine + "\n" + longLine));
    EXPECT_EQ(FilesIn(dir), 1u) << "no staging or temporary file stays";
    // The external unzip tool must accept the archive: -t tests every entry, -q keeps it quiet,
    // and it exits with 0 on success.
    EXPECT_EQ(std::system(("unzip -tq " + dir.PathUtf8("p.zelkz") + " >/dev/null").c_str()), 0);

    CZipContainer zip;
    ASSERT_TRUE(zip.Open(path));
    // The entry was added as "/some/folder/a.txt" and is found as "a.txt", just as "empty.txt" is
    // found as "elsewhere/empty.txt", so lookup goes by the last name component. ReadEntryData
    // keeps the CR and returns é as its UTF-8 bytes.
    EXPECT_EQ(ReadEntry(zip, L"a.txt"), (Lines{"one\r", "",
                                               "thr\xc3\xa9"
                                               "e"}));
    EXPECT_EQ(ReadEntry(zip, L"elsewhere/empty.txt"), Lines{});
    EXPECT_EQ(ReadEntry(zip, L"big.txt"), (Lines{"200000", "200000"}));
    EXPECT_EQ(ReadEntry(zip, L"missing.txt"), Lines{"<no entry>"});
    // After a failed OpenEntry, reading must return false and clear the string it was given.
    std::string line = "stale";
    EXPECT_FALSE(zip.ReadEntryData(line));
    EXPECT_EQ(line, "");

    ASSERT_TRUE(zip.OpenEntry(L"a.txt"));
    std::wstring text;
    // ReadString decodes the same lines into wide text; its second call yields the empty middle
    // line.
    ASSERT_TRUE(zip.ReadString(text));
    EXPECT_EQ(text, L"one") << "ReadString drops the CR";
    ASSERT_TRUE(zip.ReadString(text));
    ASSERT_TRUE(zip.ReadString(text));
    EXPECT_EQ(text, L"thr\u00e9e");
    EXPECT_FALSE(zip.ReadString(text));
    EXPECT_FALSE(zip.HasReadError());
    EXPECT_TRUE(zip.Close(false));
}

TEST(CZipContainer, DamagedArchivesAndOverlongLinesFail)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"p.zelkz");
    std::string big;
    for (int i = 0; i < 20000; ++i)
        big += "line " + std::to_string(i * 7919) + "\n";
    ASSERT_TRUE(WriteSample(path, big));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));

    struct Case
    {
        const char* what;
        std::string bytes;
        bool opens;
    };
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x5a; // inside big.txt's data
    // Cutting off the tail, or half the file, must make Open fail. A flipped data byte still
    // opens, and fails only when big.txt is read.
    const Case cases[] = {
        {"truncated", bytes.substr(0, bytes.size() - 30), false},
        {"cut in half", bytes.substr(0, bytes.size() / 2), false},
        {"byte-flipped", flipped, true},
        {"not an archive", "<?xml version=\"1.0\"?>\n<Settings/>\n", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(dir.Path(L"bad.zelkz"), c.bytes));
        CZipContainer zip;
        ASSERT_EQ(zip.Open(dir.Path(L"bad.zelkz")), c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(ReadEntry(zip, L"big.txt").back(), "<error>") << c.what;
        }
    }

    // A line longer than kMaxLineBytes ends reading with an error, after the lines that came
    // before it.
    const std::string tooLong(CZipContainer::kMaxLineBytes + 2, 'y');
    ASSERT_TRUE(WriteSample(path, "ok\n" + tooLong + "\n"));
    CZipContainer zip;
    ASSERT_TRUE(zip.Open(path));
    EXPECT_EQ(ReadEntry(zip, L"big.txt"), (Lines{"ok", "<error>"}));
}

TEST(CZipContainer, AnUncommittedArchiveLeavesTheOldFileAlone)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"p.zelkz");
    ASSERT_TRUE(WriteFileAtomically(path, "old project"));
    {
        CZipContainer zip; // destroyed while open: discarded
        ASSERT_TRUE(zip.Create(path) && zip.AddEntry(L"a.txt") && zip.WriteStringA("new"));
    }
    {
        CZipContainer zip;
        ASSERT_TRUE(zip.Create(path) && zip.AddEntry(L"a.txt") && zip.WriteStringA("new"));
        EXPECT_TRUE(zip.Close(true));
    }
    {
        // A write into an entry that was never started fails the archive.
        CZipContainer zip;
        ASSERT_TRUE(zip.Create(path) && zip.AddEntry(L"a.txt") && zip.CloseEntry(false));
        // After CloseEntry no entry is open, so this write fails and so does the later AddEntry.
        // Close(false) still returns true and replaces the old file, as the byte check below
        // shows.
        EXPECT_FALSE(zip.WriteStringA("lost"));
        EXPECT_FALSE(zip.AddEntry(L"folder/"));
        EXPECT_TRUE(zip.Close(false)) << "no failed write: the archive is whole";
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_NE(bytes, "old project");
    ASSERT_TRUE(WriteFileAtomically(path, "old project"));

    {
        // The disk fills up while an entry is written.
        FileSizeLimit limit(4096);
        // The size limit makes the write of the 100000-byte entry fail, so WriteSample returns
        // false and the old bytes must remain.
        EXPECT_FALSE(WriteSample(path, std::string(100000, 'z')));
    }
    CZipContainer zip;
    // Create in a folder that does not exist fails, and Close after a failed Create returns false.
    EXPECT_FALSE(zip.Create(dir.Path(L"missing/p.zelkz")));
    EXPECT_FALSE(zip.Close(false));
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    // The old project survives both the failed write and the failed Create, and no staging file is
    // left beside it.
    EXPECT_EQ(bytes, "old project");
    EXPECT_EQ(FilesIn(dir), 1u);
}
