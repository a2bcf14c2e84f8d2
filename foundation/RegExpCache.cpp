#include "foundation/RegExpCache.h"

#include <mutex>

template <class CharT> RegExpCache<CharT>& RegExpCache<CharT>::Shared()
{
    static RegExpCache cache;
    return cache;
}

template <class CharT>
typename RegExpCache<CharT>::Compiled RegExpCache<CharT>::Get(std::basic_string_view<CharT> literal)
{
    {
        std::scoped_lock lock(m_lock);
        auto found = m_compiled.find(literal);
        if (found != m_compiled.end())
            return found->second;
    }
    Compiled compiled = CompiledRegExp<CharT>::Compile(literal);
    try {
        std::scoped_lock lock(m_lock);
        if (m_compiled.size() >= kCapacity)
            m_compiled.clear();
        m_compiled.emplace(literal, compiled);
    } catch (const std::bad_alloc&) {
        // Not remembered; the caller still gets its expression.
    }
    return compiled;
}

template class RegExpCache<char>;
template class RegExpCache<wchar_t>;
