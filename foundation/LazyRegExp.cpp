/*
 * Compiles the literal on the first Get after construction or SetLiteral, and an atomic flag lets
 * later calls skip the lock.
 */
#include "foundation/LazyRegExp.h"

#include "foundation/RegExpCache.h"

LazyRegExp& LazyRegExp::operator=(const LazyRegExp& other)
{
    if (this != &other)
        SetLiteral(other.m_literal);
    return *this;
}

void LazyRegExp::SetLiteral(std::wstring literal)
{
    std::scoped_lock lock(m_lock);
    m_literal = std::move(literal);
    m_compiled.reset();
    m_looked.store(false, std::memory_order_release);
}

const CompiledRegExp<wchar_t>* LazyRegExp::Get() const
{
    if (!m_looked.load(std::memory_order_acquire)) {
        std::scoped_lock lock(m_lock);
        if (!m_looked.load(std::memory_order_relaxed)) {
            m_compiled = RegExpCache<wchar_t>::Shared().Get(m_literal);
            // The flag is set after m_compiled with release order, so a thread whose acquire load
            // sees true also sees the pointer.
            m_looked.store(true, std::memory_order_release);
        }
    }
    return m_compiled.get();
}
