/*
 * Keeps each row as its key, its page and one packed buffer: a LEB128 field count followed by each
 * field's UTF-8 text, each prefixed with its LEB128 length. Add packs the fields and appends the
 * row to the vector and its identity to the index, undoing the row if the index throws. Readers
 * unpack a copy on demand. Removals build a keep flag per old position and pass it to the index's
 * KeepIf, so row i and identity i stay paired.
 */
#include "processing/ResultRowTable.h"

#include "foundation/TextCodec.h"

#include <algorithm>

namespace {

// Lengths and the field count as unsigned LEB128: one byte below 128.
void AppendNumber(std::string& packed, std::size_t value)
{
    // Seven bits per byte, lowest first, with the high bit set while more bytes follow. For
    // example, 300 becomes 0xAC (0x2C with the high bit set), then 0x02. The do-while writes 0 as
    // the single byte 0x00.
    do {
        const auto low = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        packed.push_back(static_cast<char>(value ? (low | 0x80) : low));
    } while (value);
}

// Advances the caller's cursor past the bytes it reads. A number cut off by the end of the buffer
// returns the bits read so far.
std::size_t ReadNumber(std::string_view& cursor)
{
    std::size_t value = 0;
    for (int shift = 0; !cursor.empty(); shift += 7) {
        const auto byte = static_cast<unsigned char>(cursor.front());
        cursor.remove_prefix(1);
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return value;
}

void AppendText(std::string& packed, std::string_view utf8)
{
    AppendNumber(packed, utf8.size());
    packed.append(utf8);
}

// The length is clamped to what remains, so an oversized length yields the rest of the buffer and
// never reads past it.
std::string_view ReadText(std::string_view& cursor)
{
    const std::size_t length = std::min(ReadNumber(cursor), cursor.size());
    const std::string_view text = cursor.substr(0, length);
    cursor.remove_prefix(length);
    return text;
}

// For example, the fields {"ab", ""} pack to 02, 02 'a' 'b', 00. shrink_to_fit drops spare
// capacity, because the table may hold millions of these buffers.
std::string Pack(const ResultFields& fields)
{
    std::string packed;
    AppendNumber(packed, fields.size());
    for (const std::wstring& field : fields)
        AppendText(packed, ToUtf8(field));
    packed.shrink_to_fit();
    return packed;
}

// A cursor at the first field; count receives the number of fields.
std::string_view FieldsOf(std::string_view packed, std::size_t& count)
{
    // ReadNumber advances this local view, so the view returned starts just after the count.
    count = ReadNumber(packed);
    return packed;
}

} // namespace

ResultRowTable::Identity ResultRowTable::MakeIdentity(std::wstring_view identity)
{
    // The hash is computed here, outside any lock, so a lookup under the owner's lock does not pay
    // for it.
    Identity made{ToUtf8(identity)};
    made.hash = RowIdentityIndex::Hash(made.utf8);
    return made;
}

bool ResultRowTable::Contains(const Identity& identity) const
{
    return m_index.Contains(identity.utf8, identity.hash);
}

bool ResultRowTable::Add(const Identity& identity, const ResultRow& row)
{
    // A duplicate identity is refused before either container changes.
    if (Contains(identity))
        return false;
    m_rows.push_back({row.key, row.pageId, Pack(row.fields)});
    try {
        m_index.Append(identity.utf8, identity.hash);
    } catch (...) {
        m_rows.pop_back(); // the rows and the identities stay one to one
        throw;
    }
    return true;
}

const ResultRowTable::StoredRow* ResultRowTable::At(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(position)];
}

std::optional<ResultRow> ResultRowTable::Row(int position) const
{
    const StoredRow* stored = At(position);
    if (!stored)
        return std::nullopt;
    // Key and page are copied as they are; the fields are decoded from UTF-8 one at a time.
    ResultRow row{stored->key, stored->pageId, {}};
    std::size_t count = 0;
    std::string_view cursor = FieldsOf(stored->packed, count);
    row.fields.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        row.fields.push_back(FromUtf8(ReadText(cursor)));
    return row;
}

std::wstring ResultRowTable::Field(int position, int field) const
{
    const StoredRow* stored = At(position);
    std::size_t count = 0;
    if (!stored || field < 0)
        return {};
    std::string_view cursor = FieldsOf(stored->packed, count);
    if (static_cast<std::size_t>(field) >= count)
        return {};
    // Reaching field n means reading and discarding the n fields before it, so the cost grows with
    // the field's index.
    for (int i = 0; i < field; ++i)
        ReadText(cursor);
    return FromUtf8(ReadText(cursor));
}

std::uint32_t ResultRowTable::PageId(int position) const
{
    const StoredRow* stored = At(position);
    return stored ? stored->pageId : 0;
}

bool ResultRowTable::RemoveFirstWithKey(std::uint32_t key)
{
    // Only the first match in row order is removed; later rows sharing the key (CRC collisions)
    // stay.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [key](const StoredRow& stored) { return stored.key == key; });
    if (found == m_rows.end())
        return false;
    // The flags are sized before the erase, so they index the old positions that the index still
    // uses.
    std::vector<bool> keep(m_rows.size(), true);
    keep[static_cast<std::size_t>(found - m_rows.begin())] = false;
    m_rows.erase(found);
    m_index.KeepIf(keep);
    return true;
}

int ResultRowTable::RemoveIf(const std::function<bool(int position, std::uint32_t pageId)>& remove)
{
    // Compacts in place: each kept row moves down to slot kept. For example, removing position 1
    // of 4 moves rows 0, 2 and 3 to 0, 1 and 2, with keep = {true, false, true, true}.
    std::vector<bool> keep(m_rows.size(), false);
    std::size_t kept = 0;
    for (std::size_t position = 0; position < m_rows.size(); ++position) {
        if (remove(static_cast<int>(position), m_rows[position].pageId))
            continue;
        keep[position] = true;
        if (kept != position)
            m_rows[kept] = std::move(m_rows[position]);
        ++kept;
    }
    const auto removed = static_cast<int>(m_rows.size() - kept);
    // The index is rebuilt only when something was removed.
    if (removed > 0) {
        m_rows.resize(kept);
        m_index.KeepIf(keep);
    }
    return removed;
}

void ResultRowTable::Clear()
{
    m_index.Clear();
    m_rows.clear();
    // clear alone keeps the capacity; shrink_to_fit releases it.
    m_rows.shrink_to_fit();
}
