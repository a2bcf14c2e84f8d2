/*
 * Tests for the registry, which takes ownership of named objects and for the loader of parser
 * shared libraries. Register empties the caller's pointer only when it accepts an object, and a
 * refused object stays with the caller. Unregister and DeleteAll destroy what the registry holds.
 * Lookup matches the exact name and the requested type. For the library tests, each test copies
 * the built test library into a fresh temporary folder with mode 0700. The loader checks the name,
 * the folder and the file before it will load anything.
 */
#include "engine/CZelkManagerBase.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Counted keeps a counter owned by the test in step with its live instances, so the test can see
// when the registry destroys one.
struct Counted : CZelkClassBase
{
    Counted(std::wstring name, int& alive) : CZelkClassBase(std::move(name)), alive(alive)
    {
        ++alive;
    }
    ~Counted() override { --alive; }
    int& alive;
};

struct OtherKind : CZelkClassBase
{
    using CZelkClassBase::CZelkClassBase;
};

// Make builds the object with the ZelkRelease deleter, which is the pointer type Register takes.
template <typename T, typename... Args>
std::unique_ptr<T, ZelkRelease> Make(Args&&... args)
{
    return std::unique_ptr<T, ZelkRelease>(new T(std::forward<Args>(args)...));
}

} // namespace

TEST(CZelkManagerBase, RegistersOwnsAndReleases)
{
    int alive = 0;
    {
        CZelkManagerBase registry;
        // An empty name is refused, so the object stays with the caller.
        auto unnamed = Make<Counted>(L"", alive);
        EXPECT_FALSE(registry.Register(unnamed));
        ASSERT_TRUE(unnamed); // refused: still the caller's

        auto first = Make<Counted>(L"EmailAddresses.Result", alive);
        auto twin = Make<Counted>(L"EmailAddresses.Result", alive);
        EXPECT_TRUE(registry.Register(first));
        EXPECT_FALSE(first);
        EXPECT_FALSE(registry.Register(twin));
        EXPECT_TRUE(twin);
        // Here alive is 3: first is held by the registry, and unnamed and twin are still held by
        // the test.
        EXPECT_EQ(alive, 3);

        auto second = Make<Counted>(L"Queue", alive);
        ASSERT_TRUE(registry.Register(second));
        registry.Unregister(L"Queue");
        // Making second raised alive to 4, and Unregister destroyed it, bringing alive back to 3.
        EXPECT_EQ(alive, 3);
        CZelkClassBase* found = nullptr;
        EXPECT_FALSE(registry.Lookup(L"Queue", found));
        // Names are compared with case.
        EXPECT_FALSE(registry.Lookup(L"emailaddresses.result", found));
    }
    // The registry released what it held; the refused two went with scope.
    EXPECT_EQ(alive, 0);
}

TEST(CZelkManagerBase, LookupIsTypeChecked)
{
    int alive = 0;
    CZelkManagerBase registry;
    auto counted = Make<Counted>(L"Fax.Formula", alive);
    auto other = Make<OtherKind>(L"Fax.Result");
    ASSERT_TRUE(registry.Register(counted));
    ASSERT_TRUE(registry.Register(other));

    Counted* asCounted = nullptr;
    OtherKind* asOther = nullptr;
    EXPECT_TRUE(registry.Lookup(L"Fax.Formula", asCounted));
    // A name found with the wrong type fails and also sets the out pointer back to null.
    EXPECT_FALSE(registry.Lookup(L"Fax.Result", asCounted));
    EXPECT_EQ(asCounted, nullptr);
    EXPECT_TRUE(registry.Lookup(L"Fax.Result", asOther));
    EXPECT_FALSE(registry.Lookup(L"Fax.Formula", asOther));

    // DeleteAll destroys counted, so alive drops to 0; OtherKind has no counter.
    registry.DeleteAll();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(registry.Lookup(L"Fax.Result", asOther));
}

class ParserLibraries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is kept private, because the loader refuses a folder that group or others may
        // write.
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        Install(TestPath(ZELK_TEST_PARSER_LIB), "libzelk_test_parser.so");
    }

    void Install(const std::string& built, const std::string& name)
    {
        fs::copy_file(built, folder / name, fs::copy_options::overwrite_existing);
        ::chmod((folder / name).c_str(), 0700);
    }

    // The folder is given with a trailing slash.
    std::wstring Folder() const { return temp.Path(L"parsers/"); }

    TempDir temp;
    // temp is declared before folder, so the temporary directory exists when folder is computed
    // from it.
    fs::path folder = temp.PathUtf8("parsers");
};

TEST_F(ParserLibraries, LoadsFromThePrivateFolderAndCallsIt)
{
    CZelkManagerBase registry(Folder());
    ZelkExternalTable table{};
    ZelkExternalTable* holder = &table;
    // An unknown parser name gives 0; "literal" gives 1 and fills the table through holder.
    EXPECT_EQ(registry.CallExternalParser(L"unknown", L"libzelk_test_parser.so", &holder), 0);
    ASSERT_EQ(registry.CallExternalParser(L"literal", L"libzelk_test_parser.so", &holder), 1);
    ASSERT_TRUE(table.compile && table.match && table.freeMatches && table.freeCompiled);

    // The table works across the C boundary: counted texts in, counted matches out.
    void* compiled = nullptr;
    // compile takes the text with its length, so the pattern "@x" is passed as 2 code units.
    ASSERT_TRUE(table.compile(u"@x", 2, &compiled));
    const std::u16string input = u"a@x b@x";
    ZelkExternalMatches matches{};
    ASSERT_TRUE(table.match(compiled, input.data(), input.size(), nullptr, &matches));
    ASSERT_EQ(matches.count, 2u);
    // In "a@x b@x" the second "@x" starts at index 5, and the group points into input there rather
    // than to a copy.
    EXPECT_EQ(matches.matches[1].groups[0].text, input.data() + 5);
    table.freeMatches(&matches);
    table.freeCompiled(&compiled);

    PARSER_DLL first, again;
    ASSERT_TRUE(registry.GetParserDll(L"libzelk_test_parser.so", first));
    ASSERT_TRUE(registry.GetParserDll(L"libzelk_test_parser.so", again));
    // Asking again returns the same module, so the library is loaded once.
    EXPECT_EQ(first.module, again.module);
    // File names differ by case here: another case is another (missing) file.
    EXPECT_FALSE(registry.GetParserDll(L"LIBZELK_TEST_PARSER.SO", again));
}

TEST_F(ParserLibraries, RefusesUnsafeNamesFoldersAndFiles)
{
    Install(TestPath(ZELK_TEST_PARSER_LIB_NOFREE), "nofree.so");
    Install(TestPath(ZELK_TEST_PARSER_LIB), "shared.so");
    ::chmod((folder / "shared.so").c_str(), 0722);
    // The link points at the good library, so only its being a link can cause the refusal.
    fs::create_symlink(folder / "libzelk_test_parser.so", folder / "linked.so");
    fs::create_directory(folder / "sub");
    Install(TestPath(ZELK_TEST_PARSER_LIB), "sub/inner.so");

    const struct
    {
        const wchar_t* name;
        const char* why;
    } refused[] = {
        {L"../parsers/libzelk_test_parser.so", "a path, not a bare name"},
        {L"sub/inner.so", "a path, not a bare name"},
        {L"libzelk_test_parser.so.1", "not ending in .so"},
        {L".so", "nothing before .so"},
        {L"lib zelk.so", "a blank"},
        {L"missing.so", "no such file"},
        {L"nofree.so", "lacks FreeExternalVariables"},
        {L"shared.so", "the file is writable by others"},
        {L"linked.so", "the file is a link"},
    };
    CZelkManagerBase registry(Folder());
    PARSER_DLL record;
    for (const auto& c : refused) {
        EXPECT_FALSE(registry.GetParserDll(c.name, record)) << c.why;
        // A refusal leaves the record's module null.
        EXPECT_EQ(record.module, nullptr) << c.why;
    }
    EXPECT_TRUE(registry.GetParserDll(L"libzelk_test_parser.so", record));
}

TEST_F(ParserLibraries, RefusesAFolderOthersMayWrite)
{
    // Mode 0770 lets the group write, 0702 lets others write, and 0777 lets both write; each case
    // must be refused.
    for (mode_t mode : {0770, 0702, 0777}) {
        ::chmod(folder.c_str(), mode);
        CZelkManagerBase registry(Folder());
        PARSER_DLL record;
        EXPECT_FALSE(registry.GetParserDll(L"libzelk_test_parser.so", record)) << std::oct << mode;
    }
    ::chmod(folder.c_str(), 0700);
    // Only where we may give the folder away (as root).
    if (::chown(folder.c_str(), 65534, 65534) == 0) {
        CZelkManagerBase registry(Folder());
        PARSER_DLL record;
        EXPECT_FALSE(registry.GetParserDll(L"libzelk_test_parser.so", record)) << "another owner";
    }
}
