/*
 * Tests the table that maps download result codes to texts: GetDownloadErrorText looks a code up,
 * and FormatDownloadError puts the code into the text's %08x. LoadDownloadErrorTexts swaps the
 * texts for strings from a loader that is asked by id. The fixture's TearDown loads with a null
 * loader, so texts one test loaded never reach the next.
 */
#include "engine/DownloadErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Restores the built-in texts whatever a test loaded.
class DownloadErrors : public ::testing::Test
{
protected:
    void TearDown() override { LoadDownloadErrorTexts(nullptr); }
};

} // namespace

TEST_F(DownloadErrors, LookupsAndFormatting)
{
    // Codes with a row of their own are shown as written. A failure code without a row, even one
    // in the 0x800C range such as 0x800C1234, gets the fallback with the code in lowercase hex:
    // "0x800c1234". Success 0 and 7 have no text at all, but 3 has a row of its own.
    struct Row
    {
        HRESULT code;
        std::wstring text, shown;
    } rows[] = {
        {MakeHResult(0x800C0003u), L"Session cannot be found", L"Session cannot be found"},
        {MakeHResult(0x800C0004u), L"Host unrechable", L"Host unrechable"},
        {MakeHResult(0x800C0502u), L"Document is too large to process",
         L"Document is too large to process"},
        {MakeHResult(0x80004004u), L"Aborted", L"Aborted"},
        {3, L"Redirected", L"Redirected"},
        {MakeHResult(0x80004005u), L"Failed by unknown reason: 0x%08x",
         L"Failed by unknown reason: 0x80004005"},
        {MakeHResult(0x800C1234u), L"Failed by unknown reason: 0x%08x",
         L"Failed by unknown reason: 0x800c1234"},
        {MakeHResult(0x80000001u), L"Failed by unknown reason: 0x%08x",
         L"Failed by unknown reason: 0x80000001"},
        {0, L"", L""},
        {7, L"", L""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GetDownloadErrorText(r.code), r.text) << std::hex << r.code;
        EXPECT_EQ(FormatDownloadError(r.code), r.shown) << std::hex << r.code;
    }
}

TEST_F(DownloadErrors, LoadedTextsReplaceBuiltInOnesExceptWithoutId)
{
    const std::map<std::uint32_t, std::wstring> strings = {
        {371, L"Host unreachable"},
        {368, L"Document filtered by size limit"},
        {369, L"Fehler %s%n%d: 0x%08x (0x%08x)"},
    };
    std::set<std::uint32_t> asked;
    LoadDownloadErrorTexts([&](std::uint32_t id) -> std::optional<std::wstring> {
        asked.insert(id);
        auto found = strings.find(id);
        return found == strings.end() ? std::nullopt : std::optional(found->second);
    });
    // The loader is asked for 28 distinct ids and never for 0.
    EXPECT_EQ(asked.size(), 28u);
    EXPECT_EQ(asked.count(0), 0u);

    EXPECT_EQ(GetDownloadErrorText(MakeHResult(0x800C0004u)), L"Host unreachable");
    EXPECT_EQ(GetDownloadErrorText(MakeHResult(0x800C0502u)), L"Document filtered by size limit");
    // Strings the loader lacks, and the row without an id, keep their text.
    EXPECT_EQ(GetDownloadErrorText(MakeHResult(0x800C0014u)), L"Redirect failed");
    EXPECT_EQ(GetDownloadErrorText(3), L"Redirected");
    // Only the known placeholder is filled in; any other '%' stays as written.
    EXPECT_EQ(FormatDownloadError(MakeHResult(0x800C0999u)),
              L"Fehler %s%n%d: 0x800c0999 (0x800c0999)");

    // A loader that has no strings sets every text back to its built-in one, so each load starts
    // again from the built-in table rather than adding to the last load.
    LoadDownloadErrorTexts([](std::uint32_t) { return std::optional<std::wstring>(); });
    EXPECT_EQ(GetDownloadErrorText(MakeHResult(0x800C0004u)), L"Host unrechable");
}
