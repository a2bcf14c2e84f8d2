// The engine's objects made once in their order and ended in reverse.
#include "engine/EngineGlobals.h"

#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "processing/CZelkResultsBase.h"
#include "processing/ParserQueue.h"
#include "processing/ResultStoreServices.h"
#include "tests/support/ScriptedTransport.h"

#include <gtest/gtest.h>

TEST(EngineGlobals, MadeOnceAndEndedInReverse)
{
    TransportScript script; // outlives the slots
    ASSERT_TRUE(EngineGlobals::Create(script.Factory()));
    EXPECT_FALSE(EngineGlobals::Create(script.Factory()));
    CZelkQueueBase* queue = EngineGlobals::GetQueue();
    ASSERT_TRUE(queue);
    ASSERT_TRUE(CZelkMainCore::GetInstance());
    EXPECT_EQ(&CZelkMainCore::GetInstance()->GetQueue(), queue);
    EXPECT_EQ(GetParserQueue(), queue);

    // The stores find the pages of their rows in that queue.
    auto item = std::make_unique<ZK_JOB>();
    item->url = L"http://page.example/";
    const std::uint32_t id = queue->AddItem(item, JS_WAITING);
    ASSERT_NE(id, 0u);
    const auto copy = GetResultStoreServices().GetItemCopy(id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->url, L"http://page.example/");

    std::unique_ptr<CZelkResultsBase, ZelkRelease> store(new CZelkResultsBase(L"S.Result", 1));
    ASSERT_TRUE(theZelkManager.Register(store));

    EXPECT_TRUE(EngineGlobals::Destroy());
    EXPECT_FALSE(CZelkMainCore::GetInstance());
    EXPECT_FALSE(EngineGlobals::GetQueue());
    EXPECT_FALSE(GetParserQueue());
    EXPECT_FALSE(GetResultStoreServices().GetItemCopy(id));
    CZelkResultsBase* found = nullptr;
    EXPECT_FALSE(theZelkManager.Lookup(L"S.Result", found)); // released before the statics end
    EXPECT_TRUE(EngineGlobals::Destroy());
}
