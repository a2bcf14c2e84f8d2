#include "engine/QueueEntryStore.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {

struct Record
{
    std::uint32_t id = 0;
    std::string text;
};

} // namespace

// Adds and removes in random order, with ids in runs as the queue takes them
// (a checksum's next free one) and a table that grows from its smallest
// size: every stored id is found with its own record, every removed one is
// gone, records keep their addresses, and removed ones come back empty.
TEST(QueueEntryStore, FindsWhatIsStoredThroughGrowthAndRemoval)
{
    QueueEntryStore<Record> store;
    store.Clear(0);
    std::map<std::uint32_t, Record*> stored;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const bool add = stored.empty() || random() % 3 != 0;
        if (add) {
            std::uint32_t id = random() % 4 == 0 ? random() | 1u : 1000u + random() % 64;
            while (stored.contains(id) || id == 0)
                ++id;
            Record& record = store.Add(id);
            EXPECT_EQ(record.id, 0u);
            EXPECT_TRUE(record.text.empty());
            record.id = id;
            record.text = std::to_string(id);
            stored[id] = &record;
        } else {
            auto victim = stored.begin();
            std::advance(victim, random() % stored.size());
            store.Remove(victim->first);
            EXPECT_EQ(store.Find(victim->first), nullptr);
            stored.erase(victim);
        }
        if (step % 997 == 0 || step > 19900) {
            ASSERT_EQ(store.Size(), stored.size());
            for (const auto& [id, record] : stored) {
                ASSERT_EQ(store.Find(id), record) << id;
                ASSERT_EQ(record->text, std::to_string(id));
            }
        }
    }
    store.Remove(12345678u); // unknown: nothing
    store.Remove(0);
    EXPECT_EQ(store.Size(), stored.size());
    EXPECT_EQ(store.Find(0), nullptr); // never an id, though empty places hold 0
    store.Clear(10);
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_EQ(store.Find(stored.begin()->first), nullptr);
}
