#pragma once
// The threads that parsing workers run on. A worker is posted as a job and
// runs on the first idle thread; the pool makes a thread only when none is
// idle and it has fewer than the limit the poster names and than the cores
// the process may run on, and keeps its threads until Close. So a run parses
// on threads made once, instead of one new thread per page, and no more of
// them than can run at once: parsing is work for the processor, and every
// thread beyond the cores only adds switches and memory (its stack and its
// allocator caches). Jobs beyond the threads wait in order. A job that waits
// for another process (a page's script) says so with a Waiting scope, and
// does not count against the cores meanwhile.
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

    // threadCap: the most threads ever made; 0 for the cores of the process,
    // at least two, so one long page never holds up every other.
    explicit ParsingPool(std::size_t threadCap = 0);
    ParsingPool(const ParsingPool&) = delete;
    ParsingPool& operator=(const ParsingPool&) = delete;
    ~ParsingPool();

    // Queues the job, making a thread for it when none is idle and fewer than
    // limit and the cap run. On success job is taken; false, with job left to the caller,
    // when the pool is closed or it has no thread and could make none.
    bool Post(Job& job, int limit);
    // No job is taken any more; the threads end once the queue is empty.
    void Close();

    // On a job's thread, around a wait that uses no processor: the jobs
    // behind it may get a thread of their own meanwhile.
    class Waiting
    {
    public:
        explicit Waiting(ParsingPool& pool);
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        ParsingPool& m_pool;
    };

    std::size_t ThreadCount() const;

private:
    // Under m_lock: makes a thread when the jobs queued and pending (posted
    // but not yet queued) outnumber the idle threads, within the limit and
    // the cap. False when a thread was due but none could be made.
    bool AddThreadIfDue(std::size_t pending);
    void Serve();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<std::thread> m_threads;
    const std::size_t m_threadCap;
    std::size_t m_idle = 0;
    std::size_t m_waiting = 0; // threads inside a Waiting scope
    std::size_t m_limit = 1;   // as the last Post named it
    bool m_closed = false;
};
