#pragma once
// The rows of one result store in the order they were added, indexed by their
// identity (the key formula's normalised text), so a result is looked up by
// identity and a row by position without scanning. Keys may repeat (CRC-32
// collisions); identities may not.
//
// Not thread-safe: the owning store holds its lock around every call.
// Removals compact the rows in one pass and rebuild the index, so removing
// any number of rows costs one walk over the table.
#include "processing/ResultRow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class ResultRowTable
{
public:
    ResultRowTable();
    ResultRowTable(const ResultRowTable&) = delete;
    ResultRowTable& operator=(const ResultRowTable&) = delete;

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Contains(std::wstring_view identity) const;
    // Appends the row unless a row of that identity is held (false then).
    bool Add(std::wstring_view identity, ResultRow row);
    // The row at that position; null outside 0 .. Count() - 1.
    const ResultRow* At(int position) const;

    // Removes the first row (in order) that has the key.
    bool RemoveFirstWithKey(std::uint32_t key);
    // Removes every row the predicate chooses (asked once per row, in order,
    // with its position), keeping the order of the rest; the number removed.
    int RemoveIf(const std::function<bool(int position, const ResultRow& row)>& remove);
    void Clear();

private:
    struct StoredRow
    {
        ResultRow row;
        std::string identity; // UTF-8: the index's key, at a third of the wide size
    };

    // The index holds positions into m_rows and hashes and compares them by
    // their rows' identities; it is searched with an identity directly.
    struct IdentityHash
    {
        using is_transparent = void;
        const std::vector<StoredRow>* rows;
        std::size_t operator()(std::string_view identity) const;
        std::size_t operator()(std::uint32_t position) const;
    };
    struct IdentityEqual
    {
        using is_transparent = void;
        const std::vector<StoredRow>* rows;
        std::string_view Of(std::uint32_t position) const;
        bool operator()(std::uint32_t a, std::uint32_t b) const { return Of(a) == Of(b); }
        bool operator()(std::string_view a, std::uint32_t b) const { return a == Of(b); }
        bool operator()(std::uint32_t a, std::string_view b) const { return Of(a) == b; }
    };

    void RebuildIndex();

    std::vector<StoredRow> m_rows;
    std::unordered_set<std::uint32_t, IdentityHash, IdentityEqual> m_index;
};
