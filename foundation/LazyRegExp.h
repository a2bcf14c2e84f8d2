#pragma once
// A regular-expression literal held by its user (a scheme's step or rule)
// together with its compiled form, so matching on every page neither hashes
// the literal nor takes the process cache's lock. The literal is compiled on
// first use, through the shared cache (RegExpCache), so loading many schemes
// compiles nothing and equal literals share one compiled form.
//
// Threads: Get may be called by any number of threads at once; SetLiteral
// only while no thread matches with it. Copies take the literal only.
#include "foundation/CSectionDebug.h"
#include "foundation/CompiledRegExp.h"

#include <atomic>
#include <memory>
#include <string>

class LazyRegExp
{
public:
    explicit LazyRegExp(std::wstring literal = {}) : m_literal(std::move(literal)) {}
    LazyRegExp(const LazyRegExp& other) : m_literal(other.m_literal) {}
    LazyRegExp& operator=(const LazyRegExp& other);

    const std::wstring& Literal() const { return m_literal; }
    void SetLiteral(std::wstring literal);
    // The compiled literal; null when it is faulty.
    const CompiledRegExp<wchar_t>* Get() const;

private:
    std::wstring m_literal;
    mutable std::atomic<bool> m_looked{false};
    mutable std::shared_ptr<const CompiledRegExp<wchar_t>> m_compiled;
    mutable CSectionDebug m_lock{L"LazyRegExp::m_lock"};
};
