#pragma once
// The process's compiled regular expressions, keyed by their literal text, so
// a pattern used on every page is compiled once. Called from any thread; the
// look-up lock is never held while compiling or matching. Compiling takes a
// lock of its own, so workers that start together on a new pattern compile
// it once between them rather than each building the same large code.
#include "foundation/CSectionDebug.h"
#include "foundation/CompiledRegExp.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

template <class CharT> class RegExpCache
{
public:
    using Compiled = std::shared_ptr<const CompiledRegExp<CharT>>;

    // The one cache per character type.
    static RegExpCache& Shared();

    // The compiled literal; null when it is faulty (remembered as well).
    Compiled Get(std::basic_string_view<CharT> literal);

private:
    // Patterns come from data and may change with the project; past this
    // many the cache starts afresh rather than grow without bound.
    static constexpr std::size_t kCapacity = 1024;

    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::basic_string_view<CharT> text) const
        {
            return std::hash<std::basic_string_view<CharT>>()(text);
        }
    };

    CSectionDebug m_lock{L"RegExpCache::m_lock"};
    CSectionDebug m_compileLock{L"RegExpCache::m_compileLock"}; // taken before m_lock
    std::unordered_map<std::basic_string<CharT>, Compiled, Hash, std::equal_to<>> m_compiled;
};

extern template class RegExpCache<char>;
extern template class RegExpCache<wchar_t>;
