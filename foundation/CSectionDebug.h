#pragma once
// The program's one lock type: a re-entrant lock that carries the name of its
// owner ("CZelkQueueBase::m_cUnproc") for the reader of the code; the name is
// not kept. Take it through std::scoped_lock / std::unique_lock.
#include <mutex>

class CSectionDebug
{
public:
    explicit CSectionDebug(const wchar_t* /*name*/ = nullptr) {}
    CSectionDebug(const CSectionDebug&) = delete;
    CSectionDebug& operator=(const CSectionDebug&) = delete;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};
