#include "engine/ParsingPool.h"

#include "engine/CZelkProcessThread.h"

#include <system_error>

ParsingPool::~ParsingPool()
{
    Close();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool ParsingPool::Post(Job& job, int limit)
{
    std::scoped_lock lock(m_lock);
    if (m_closed || !job)
        return false;
    const bool needThread =
        m_jobs.size() >= m_idle && m_threads.size() < static_cast<std::size_t>(limit);
    if (needThread) {
        try {
            m_threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            if (m_threads.empty())
                return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    try {
        m_jobs.push_back(std::move(job));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_wake.notify_one();
    return true;
}

void ParsingPool::Close()
{
    {
        std::scoped_lock lock(m_lock);
        m_closed = true;
    }
    m_wake.notify_all();
}

std::size_t ParsingPool::ThreadCount() const
{
    std::scoped_lock lock(m_lock);
    return m_threads.size();
}

void ParsingPool::Serve()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return !m_jobs.empty() || m_closed; });
        --m_idle;
        if (m_jobs.empty())
            return; // closed
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job->Run();
        job.reset();
        lock.lock();
    }
}
