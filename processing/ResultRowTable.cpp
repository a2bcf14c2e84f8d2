#include "processing/ResultRowTable.h"

#include "foundation/TextCodec.h"

#include <algorithm>

std::size_t ResultRowTable::IdentityHash::operator()(std::string_view identity) const
{
    return std::hash<std::string_view>{}(identity);
}

std::size_t ResultRowTable::IdentityHash::operator()(std::uint32_t position) const
{
    return (*this)(std::string_view((*rows)[position].identity));
}

std::string_view ResultRowTable::IdentityEqual::Of(std::uint32_t position) const
{
    return (*rows)[position].identity;
}

ResultRowTable::ResultRowTable()
    : m_index(0, IdentityHash{&m_rows}, IdentityEqual{&m_rows})
{
}

bool ResultRowTable::Contains(std::wstring_view identity) const
{
    return m_index.find(std::string_view(ToUtf8(identity))) != m_index.end();
}

bool ResultRowTable::Add(std::wstring_view identity, ResultRow row)
{
    std::string key = ToUtf8(identity);
    if (m_index.find(std::string_view(key)) != m_index.end())
        return false;
    m_rows.push_back({std::move(row), std::move(key)});
    m_index.insert(static_cast<std::uint32_t>(m_rows.size() - 1));
    return true;
}

const ResultRow* ResultRowTable::At(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(position)].row;
}

bool ResultRowTable::RemoveFirstWithKey(std::uint32_t key)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [key](const StoredRow& stored) { return stored.row.key == key; });
    if (found == m_rows.end())
        return false;
    m_rows.erase(found);
    RebuildIndex();
    return true;
}

int ResultRowTable::RemoveIf(const std::function<bool(int position, const ResultRow& row)>& remove)
{
    std::size_t kept = 0;
    for (std::size_t position = 0; position < m_rows.size(); ++position) {
        if (remove(static_cast<int>(position), m_rows[position].row))
            continue;
        if (kept != position)
            m_rows[kept] = std::move(m_rows[position]);
        ++kept;
    }
    const auto removed = static_cast<int>(m_rows.size() - kept);
    if (removed > 0) {
        m_rows.resize(kept);
        RebuildIndex();
    }
    return removed;
}

void ResultRowTable::Clear()
{
    m_index.clear();
    m_rows.clear();
    m_rows.shrink_to_fit();
}

void ResultRowTable::RebuildIndex()
{
    m_index.clear();
    m_index.reserve(m_rows.size());
    for (std::uint32_t position = 0; position < m_rows.size(); ++position)
        m_index.insert(position);
}
