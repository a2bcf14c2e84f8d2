#pragma once
// Finds a row's position by its identity text without scanning: an
// open-addressing hash table of positions (linear probing), about 16 bytes a
// row, so a store of a million rows keeps its index small. The rows
// themselves hold the identity texts; the index asks for them through
// identityOf. There is no single removal: after rows go, the owner clears
// the index and inserts the remaining positions again.
//
// Not thread-safe: the owning table's caller holds the store's lock.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class RowIdentityIndex
{
public:
    using IdentityOf = std::function<std::string_view(std::uint32_t position)>;

    explicit RowIdentityIndex(IdentityOf identityOf) : m_identityOf(std::move(identityOf)) {}

    static std::uint32_t Hash(std::string_view identity);

    // hash is Hash(identity), which a caller may sum before taking its lock.
    std::optional<std::uint32_t> Find(std::string_view identity, std::uint32_t hash) const;
    // The caller makes sure no row of that identity is indexed yet.
    void Insert(std::uint32_t position, std::uint32_t hash);
    void Clear();

private:
    struct Slot
    {
        std::uint32_t positionPlusOne = 0; // 0: empty
        std::uint32_t hash = 0;
    };

    void Grow();
    void Place(Slot slot);

    IdentityOf m_identityOf;
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};
