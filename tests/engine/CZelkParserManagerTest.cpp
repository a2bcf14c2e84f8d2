#include "engine/CZelkParserManager.h"

#include "tests/support/CoreRig.h"

#include <gtest/gtest.h>

// At the parsing limit a document is turned away as busy and its item keeps
// no mark; once a worker is done the same document is taken.
TEST(CZelkParserManager, BusyAnswerChangesNothing)
{
    CoreRig rig;
    rig.AddStart({L"http://a/", L"http://b/"});
    const std::uint32_t a = rig.Item(L"http://a/")->id;
    const std::uint32_t b = rig.Item(L"http://b/")->id;
    CZelkParserManager& parsers = *rig.core->GetParserManager();
    parsers.SetThreadLimit(1);
    rig.parser.HoldPage(L"http://a/");
    HRESULT hr = E_FAIL;

    EXPECT_EQ(parsers.SubmitDocument(0, L"text", 0, hr), CZelkParserManager::kSubmitRefused);
    EXPECT_EQ(parsers.SubmitDocument(b, L"", 0, hr), CZelkParserManager::kSubmitAccepted);
    EXPECT_EQ(parsers.GetActiveCount(), 0); // nothing to parse: no worker

    EXPECT_EQ(parsers.SubmitDocument(a, L"http://a/1\n", 65001, hr),
              CZelkParserManager::kSubmitAccepted);
    ASSERT_TRUE(rig.parser.entered.Wait(20000));
    EXPECT_EQ(rig.Item(L"http://a/")->parse_pending, 1);
    EXPECT_EQ(parsers.SubmitDocument(b, L"http://b/1\n", 65001, hr),
              CZelkParserManager::kSubmitBusy);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(rig.Item(L"http://b/")->parse_pending, 0);

    rig.parser.gate.Set();
    parsers.WaitForFreeWorker([] { return false; });
    EXPECT_EQ(parsers.SubmitDocument(b, L"http://b/1\n", 65001, hr),
              CZelkParserManager::kSubmitAccepted);
}
