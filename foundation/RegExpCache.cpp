/*
 * Hands out one compiled expression per literal text. A look-up runs under m_lock; on a miss, a
 * second look-up and the compile run under m_compileLock, so threads that miss together compile a
 * pattern once while look-ups of other patterns go on.
 */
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
    const auto lookUp = [this, literal](Compiled& found) {
        std::scoped_lock lock(m_lock);
        const auto at = m_compiled.find(literal);
        if (at == m_compiled.end())
            return false;
        found = at->second;
        return true;
    };
    Compiled compiled;
    if (lookUp(compiled))
        return compiled;
    std::scoped_lock compiling(m_compileLock);
    if (lookUp(compiled))
        return compiled; // another thread compiled it meanwhile
    compiled = CompiledRegExp<CharT>::Compile(literal);
    try {
        std::scoped_lock lock(m_lock);
        // At kCapacity every entry is dropped; callers hold their own shared_ptr, so expressions
        // already handed out stay alive.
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
