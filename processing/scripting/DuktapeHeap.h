#pragma once
// One Duktape heap with a time and a memory limit, for one script run.
// Every allocation of the heap counts against the memory limit; an
// allocation past it fails, which the script sees as an error. The time
// limit runs from StartClock: once it has passed, the running script is
// interrupted with an error. A fatal error (one outside any protected call,
// which our callers never make) ends the process: Duktape cannot go on.
//
// Threads: one heap is used by one thread at a time; heaps are independent.
#include <duktape.h>

#include <chrono>
#include <cstddef>

class DuktapeHeap
{
public:
    enum class Limit
    {
        None,
        Time,
        Memory
    };

    DuktapeHeap(std::chrono::milliseconds timeLimit, std::size_t memoryLimit);
    ~DuktapeHeap();
    DuktapeHeap(const DuktapeHeap&) = delete;
    DuktapeHeap& operator=(const DuktapeHeap&) = delete;

    // Null when the heap could not be made.
    duk_context* Context() const { return m_context; }
    // The time limit runs from now.
    void StartClock();
    // The limit a script ran into, if any; once met it stays met.
    Limit Exceeded() const { return m_exceeded; }
    std::size_t BytesInUse() const { return m_used; }

    // For the time-out hook of our Duktape configuration.
    bool TimedOut();

private:
    static void* Allocate(void* heap, duk_size_t size);
    static void* Reallocate(void* heap, void* block, duk_size_t size);
    static void Free(void* heap, void* block);
    static void Fatal(void* heap, const char* message);

    void* Grow(void* block, std::size_t size);

    std::chrono::milliseconds m_timeLimit;
    std::size_t m_memoryLimit;
    std::size_t m_used = 0;
    bool m_clockRunning = false;
    std::chrono::steady_clock::time_point m_deadline;
    Limit m_exceeded = Limit::None;
    duk_context* m_context = nullptr;
};
