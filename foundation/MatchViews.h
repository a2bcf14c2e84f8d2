#pragma once
// Every match of one search as views of the searched text, in one flat list
// (two allocations for a whole page, not one per group): match i is
// Groups(i), the whole match and then each capture group, an empty view for
// a group that took no part. The views live as long as the searched text.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

template <class CharT> class MatchViews
{
public:
    using View = std::basic_string_view<CharT>;

    std::size_t Count() const { return m_ends.size(); }
    std::span<const View> Groups(std::size_t match) const
    {
        const std::size_t begin = match == 0 ? 0 : m_ends[match - 1];
        return {m_groups.data() + begin, m_ends[match] - begin};
    }
    void Clear()
    {
        m_groups.clear();
        m_ends.clear();
    }
    // A match is built by adding its groups, then ending it.
    void AddGroup(View group) { m_groups.push_back(group); }
    void EndMatch() { m_ends.push_back(m_groups.size()); }

private:
    std::vector<View> m_groups;
    std::vector<std::size_t> m_ends; // one past each match's last group
};
