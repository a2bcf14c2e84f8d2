/*
 * Open-addressing hash table over a power-of-two vector that starts at 64 entries and doubles.
 * Place grows the table, then finds or makes an entry. Position probes forward from Home, and
 * Erase shifts later entries back so every run stays unbroken.
 */
#include "filters/KeyIndex.h"

std::uint32_t* KeyIndex::Find(std::uint32_t key)
{
    // An empty table has no mask to probe with.
    if (key == 0 || m_entries.empty())
        return nullptr;
    Entry& entry = m_entries[Position(key)];
    return entry.key == key ? &entry.value : nullptr;
}

bool KeyIndex::Insert(std::uint32_t key, std::uint32_t value)
{
    bool made = false;
    if (Entry* entry = Place(key, made); entry && made)
        entry->value = value;
    return made;
}

std::uint32_t KeyIndex::Exchange(std::uint32_t key, std::uint32_t value)
{
    bool made = false;
    Entry* entry = Place(key, made);
    if (!entry)
        return kNone;
    const std::uint32_t before = made ? kNone : entry->value;
    entry->value = value;
    return before;
}

std::uint32_t& KeyIndex::At(std::uint32_t key)
{
    bool made = false;
    return Place(key, made)->value;
}

KeyIndex::Entry* KeyIndex::Place(std::uint32_t key, bool& made)
{
    made = false;
    if (key == 0)
        return nullptr;
    // Keeps the table at most half full, which also keeps Position's probe finite. At 64 entries
    // holding 32 keys, the next Place doubles the table to 128, even for a key already there; the
    // first Place grows an empty table to 64.
    if ((m_used + 1) * 2 > m_entries.size())
        Grow();
    Entry& entry = m_entries[Position(key)];
    if (entry.key != key) {
        entry = Entry{key, 0};
        ++m_used;
        made = true;
    }
    return &entry;
}

void KeyIndex::Erase(std::uint32_t key)
{
    if (key == 0 || m_entries.empty())
        return;
    const std::size_t mask = m_entries.size() - 1;
    std::size_t hole = Position(key);
    if (m_entries[hole].key != key)
        return;
    // Move later entries of the run back when the hole lies on their way
    // from their home position.
    for (std::size_t next = (hole + 1) & mask; m_entries[next].key != 0; next = (next + 1) & mask) {
        const std::size_t home = Home(m_entries[next].key);
        // The entry moves back only when its home lies outside the cyclic range from the hole to
        // its own slot; the second test covers a run that wrapped past the end.
        const bool passesHole =
            hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (passesHole) {
            m_entries[hole] = m_entries[next];
            hole = next;
        }
    }
    m_entries[hole] = Entry{};
    --m_used;
}

void KeyIndex::Clear()
{
    m_entries.clear();
    m_used = 0;
}

std::size_t KeyIndex::Home(std::uint32_t key) const
{
    // Fibonacci hashing spreads ids that share low bits.
    return (static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull >> 32) & (m_entries.size() - 1);
}

std::size_t KeyIndex::Position(std::uint32_t key) const
{
    const std::size_t mask = m_entries.size() - 1;
    std::size_t at = Home(key);
    while (m_entries[at].key != 0 && m_entries[at].key != key)
        at = (at + 1) & mask;
    return at;
}

void KeyIndex::Grow()
{
    std::vector<Entry> old = std::move(m_entries);
    m_entries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    // m_used stays as it was: the same keys are placed again at their new homes.
    for (const Entry& entry : old)
        if (entry.key != 0)
            m_entries[Position(entry.key)] = entry;
}
