#include "engine/QueueRowList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

// Appends and erases at random against a plain vector: rows, ids at rows and
// rows of slots must agree through holes, the tree and the closing of holes.
TEST(QueueRowList, AgreesWithAPlainListThroughErasesAndCompaction)
{
    std::mt19937 random(12345);
    QueueRowList list;
    std::vector<std::uint32_t> model;
    std::map<std::uint32_t, QueueRowList::Slot> slots;
    const QueueRowList::MovedFn moved = [&](std::uint32_t id, QueueRowList::Slot slot) {
        slots[id] = slot;
    };
    std::uint32_t nextId = 1;

    for (int step = 0; step < 6000; ++step) {
        // Erase more than append in the middle stretch, so the list drains and
        // closes its holes, then grows again with holes left in it.
        const int eraseShare = step > 2000 && step < 3500 ? 70 : 30;
        if (!model.empty() && static_cast<int>(random() % 100) < eraseShare) {
            const std::size_t row = random() % model.size();
            const std::uint32_t id = model[row];
            list.Erase(slots[id], moved);
            model.erase(model.begin() + static_cast<long>(row));
            slots.erase(id);
        } else {
            slots[nextId] = list.Append(nextId);
            model.push_back(nextId++);
        }
        if (step % 97 != 0)
            continue;
        ASSERT_EQ(list.Size(), model.size()) << "step " << step;
        for (std::size_t row = 0; row < model.size(); ++row) {
            ASSERT_EQ(list.IdAtRow(row), model[row]) << "step " << step << " row " << row;
            ASSERT_EQ(list.RowOfSlot(slots[model[row]]), row) << "step " << step;
        }
        ASSERT_EQ(list.IdAtRow(model.size()), 0u);
    }
}
