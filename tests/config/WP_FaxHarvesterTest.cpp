#include "config/wizard/WP_FaxHarvester.h"

#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/textctrl.h>

namespace {
enum
{
    kMustContain = 1110,
    kContains = 1203,
    kNotContain = 1109,
    kNotContains = 1202,
    kMasks = 1459,
};
} // namespace

using FaxHarvesterPage = PageRig;

// The first failing check refuses with its message; masks of blanks and line
// breaks only are no masks.
TEST_F(FaxHarvesterPage, RefusesMissingWordsAndMasksInOrder)
{
    const struct
    {
        bool must;
        const char* mustWords;
        bool mustNot;
        const char* mustNotWords;
        const char* masks;
        unsigned refusal; // 0: accepted
    } cases[] = {
        {true, "  ", false, "", "###", 535},
        {false, "", true, "", "###", 535},
        {true, "  ", false, "", " \n \n", 535},
        {false, "", false, "", " \n \n ", 583},
        {true, "Fax, Tel", true, "Mobile", "+#?###\n", 0},
    };
    auto* page = MakePage<WP_FaxHarvester>();
    for (const auto& c : cases) {
        Click(kMustContain, c.must);
        Type(kContains, c.mustWords);
        Click(kNotContain, c.mustNot);
        Type(kNotContains, c.mustNotWords);
        Type(kMasks, c.masks);
        EXPECT_EQ(page->LeavePage(1), c.refusal == 0) << c.masks;
        const std::vector<std::wstring> shown = TakeMessages();
        if (c.refusal != 0) {
            EXPECT_EQ(shown, std::vector<std::wstring>{LoadStringText(c.refusal)}) << c.masks;
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
    EXPECT_EQ(store.GetString(L"FaxContainsString"), L"Fax, Tel");
}

// The masks are one per line, stored with CR LF whatever the edit gives;
// locked during a run, they are kept exactly as stored.
TEST_F(FaxHarvesterPage, MasksAreStoredWithCrLfAndKeptWhenLocked)
{
    store.SetString(L"FaxNumbersMask", L"+#?###?###\r\n###?####");
    auto* page = MakePage<WP_FaxHarvester>();
    EXPECT_EQ(Get<wxTextCtrl>(kMasks)->GetValue(), "+#?###?###\n###?####");
    Type(kMasks, "+#?###?###\n###?####\n##?##");
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"FaxNumbersMask"), L"+#?###?###\r\n###?####\r\n##?##");
    page->Destroy();

    store.SetString(L"FaxNumbersMask", L"##\n##");
    auto* locked = new WP_FaxHarvester();
    locked->m_maskEnabled = false;
    Build(locked);
    EXPECT_FALSE(Get<wxTextCtrl>(kMasks)->IsEnabled());
    locked->SaveSettings();
    EXPECT_EQ(store.GetString(L"FaxNumbersMask"), L"##\n##");
}
