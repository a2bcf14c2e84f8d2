#pragma once
// The rows of one result store in the order they were added, indexed by their
// identity (the key formula's normalised text), so a result is looked up by
// identity and a row by position without scanning. Keys may repeat (CRC-32
// collisions); identities may not.
//
// A store may hold millions of rows, so a row is kept compact: its key, its
// page and one buffer holding the field texts in UTF-8 with their lengths;
// readers get the texts back as wide text. (A character that is no Unicode
// scalar value reads back as U+FFFD.) The identities, in UTF-8, are kept by
// the index alone.
//
// Not thread-safe: the owning store holds its lock around every call.
// Removals compact the rows in one pass and rebuild the index, so removing
// any number of rows costs one walk over the table.
#include "processing/ResultRow.h"
#include "processing/RowIdentityIndex.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ResultRowTable
{
public:
    ResultRowTable() = default;
    ResultRowTable(const ResultRowTable&) = delete;
    ResultRowTable& operator=(const ResultRowTable&) = delete;

    // An identity in the form the table looks it up by. Made by any thread
    // without the owner's lock, so the lock is held for the look-up alone.
    struct Identity
    {
        std::string utf8;
        std::uint32_t hash = 0;
    };
    static Identity MakeIdentity(std::wstring_view identity);

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Contains(const Identity& identity) const;
    bool Contains(std::wstring_view identity) const { return Contains(MakeIdentity(identity)); }
    // Appends the row unless a row of that identity is held (false then).
    bool Add(const Identity& identity, const ResultRow& row);
    bool Add(std::wstring_view identity, const ResultRow& row)
    {
        return Add(MakeIdentity(identity), row);
    }

    // A copy of the row at that position; none outside 0 .. Count() - 1.
    std::optional<ResultRow> Row(int position) const;
    // One field of a row; empty for a row or field that does not exist.
    std::wstring Field(int position, int field) const;
    // The row's page; 0 for none or a row that does not exist.
    std::uint32_t PageId(int position) const;

    // Removes the first row (in order) that has the key.
    bool RemoveFirstWithKey(std::uint32_t key);
    // Removes every row the predicate chooses (asked once per row, in order,
    // with its position and page), keeping the order of the rest; the number
    // removed.
    int RemoveIf(const std::function<bool(int position, std::uint32_t pageId)>& remove);
    void Clear();

private:
    struct StoredRow
    {
        std::uint32_t key = 0;
        std::uint32_t pageId = 0;
        std::string packed; // field count, fields: each length-prefixed
    };

    const StoredRow* At(int position) const;

    std::vector<StoredRow> m_rows;
    RowIdentityIndex m_index; // row i's identity is its i-th
};
