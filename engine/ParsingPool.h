#pragma once
// The threads that parsing workers run on. A worker is posted as a job and
// runs on the first idle thread; the pool makes a thread only when none is
// idle and it has fewer than the limit the poster names, and keeps its
// threads until Close. So a run parses on at most as many threads as its
// parsing limit allows, made once, instead of one new thread per page.
//
// Threads: Post and Close from any thread but the pool's own. A job runs
// without the pool's lock held and is destroyed on the thread that ran it.
// The owner keeps the pool alive until every job it posted has ended; the
// destructor closes the pool and joins its threads.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CZelkProcessThread;

class ParsingPool
{
public:
    using Job = std::unique_ptr<CZelkProcessThread>;

    ParsingPool() = default;
    ParsingPool(const ParsingPool&) = delete;
    ParsingPool& operator=(const ParsingPool&) = delete;
    ~ParsingPool();

    // Queues the job, making a thread for it when none is idle and fewer than
    // limit run. On success job is taken; false, with job left to the caller,
    // when the pool is closed or it has no thread and could make none.
    bool Post(Job& job, int limit);
    // No job is taken any more; the threads end once the queue is empty.
    void Close();
    std::size_t ThreadCount() const;

private:
    void Serve();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_closed = false;
};
