#include "filters/KeyIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

// Against a plain map, under inserts, replacements and removals of keys from
// a small range, so that runs of neighbours form (also across the table's
// end) and the table grows: a removal must keep every other key findable.
TEST(KeyIndex, BehavesLikeAMap)
{
    KeyIndex index;
    std::map<std::uint32_t, std::uint32_t> model;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> keys(0, 300);
    for (int step = 0; step < 20000; ++step) {
        const std::uint32_t key = keys(random);
        const std::uint32_t value = static_cast<std::uint32_t>(step);
        switch (step % 4) {
        case 0: {
            const bool inserted = index.Insert(key, value);
            EXPECT_EQ(inserted, key != 0 && !model.contains(key));
            if (inserted)
                model[key] = value;
            break;
        }
        case 1: {
            const auto before = model.find(key);
            const std::uint32_t expected = before == model.end() ? KeyIndex::kNone : before->second;
            EXPECT_EQ(index.Exchange(key, value), key == 0 ? KeyIndex::kNone : expected);
            if (key != 0)
                model[key] = value;
            break;
        }
        default:
            index.Erase(key);
            model.erase(key);
            break;
        }
        ASSERT_EQ(index.Size(), model.size()) << step;
    }
    for (std::uint32_t key = 0; key <= 300; ++key) {
        const std::uint32_t* found = index.Find(key);
        const auto expected = model.find(key);
        ASSERT_EQ(found != nullptr, expected != model.end()) << key;
        if (found) {
            EXPECT_EQ(*found, expected->second) << key;
        }
    }
    ++index.At(42);
    ++index.At(42);
    EXPECT_EQ(*index.Find(42), model.contains(42) ? model[42] + 2 : 2u);
    index.Clear();
    EXPECT_EQ(index.Find(42), nullptr);
    EXPECT_EQ(index.Size(), 0u);
}
