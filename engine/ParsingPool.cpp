/*
 * Runs parsing jobs on a pool of threads that take them in order from a deque guarded by one
 * mutex. Post queues a job and may add a thread through AddThreadIfDue. A Waiting scope raises
 * m_waiting, so a blocked job stops counting against the cap. Close sets the flag and wakes every
 * thread; the destructor joins them once the queue has drained.
 */
#include "engine/ParsingPool.h"

#include "engine/CZelkProcessThread.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace {

std::size_t CoresOfThisProcess()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // The count is the cores in the affinity mask. If that call fails it falls back to
    // hardware_concurrency, which may be 0; the constructor then raises it to 2.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<std::size_t>(CPU_COUNT(&cores));
    return std::thread::hardware_concurrency();
}

} // namespace

ParsingPool::ParsingPool(std::size_t threadCap)
    : m_threadCap(std::max<std::size_t>(threadCap ? threadCap : CoresOfThisProcess(), 2))
{
}

ParsingPool::~ParsingPool()
{
    Close();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool ParsingPool::Post(Job& job, int limit)
{
    {
        std::scoped_lock lock(m_lock);
        if (m_closed || !job)
            return false;
        m_limit = static_cast<std::size_t>(std::max(limit, 1));
        // A pending count of 1, since the job is not in m_jobs yet. Failing to make a thread
        // matters only when none exist; otherwise an existing thread takes the job later.
        if (!AddThreadIfDue(1) && m_threads.empty())
            return false;
        try {
            m_jobs.push_back(std::move(job));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    m_wake.notify_one(); // after the lock, which the woken thread takes first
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

bool ParsingPool::AddThreadIfDue(std::size_t pending)
{
    const std::size_t threads = m_threads.size();
    // Example: 3 threads, 1 idle, 1 queued and 1 pending make 2 jobs for 1 idle thread, so one
    // more is made if the limit allows. With a cap of 2 and 2 threads waiting, only 1 of the 3
    // counts against the cap.
    if (m_jobs.size() + pending <= m_idle || threads >= m_limit ||
        threads - m_waiting >= m_threadCap)
        return true;
    try {
        m_threads.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

ParsingPool::Waiting::Waiting(ParsingPool& pool) : m_pool(pool)
{
    std::scoped_lock lock(m_pool.m_lock);
    ++m_pool.m_waiting;
    if (!m_pool.m_closed)
        m_pool.AddThreadIfDue(0);
}

ParsingPool::Waiting::~Waiting()
{
    std::scoped_lock lock(m_pool.m_lock);
    --m_pool.m_waiting;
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
        // m_idle counts the threads blocked in the wait, which is the figure AddThreadIfDue
        // compares against the jobs.
        ++m_idle;
        m_wake.wait(lock, [this] { return !m_jobs.empty() || m_closed; });
        --m_idle;
        // A thread returns only when the queue is empty, so jobs queued before Close still run.
        if (m_jobs.empty())
            return; // closed
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job->Run();
        // The job is destroyed before the lock is taken again, so its destructor runs without the
        // pool's lock.
        job.reset();
        lock.lock();
    }
}
