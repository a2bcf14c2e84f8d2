/*
 * Gives a Duktape heap allocation functions that count every live byte against a limit, and an
 * interrupt hook that checks a deadline. Duktape calls the static Allocate, Reallocate and Free
 * with this object as user data; they share Grow, which stores each block's size in a header in
 * front of it so Free and later growth can subtract it exactly.
 */
#include "processing/scripting/DuktapeHeap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Each block carries its size in front, so the count stays exact.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t& SizeOf(void* raw)
{
    return *static_cast<std::size_t*>(raw);
}

} // namespace

// Called by Duktape's interrupt check with the heap's user data.
int ZelkScriptTimedOut(void* udata)
{
    return udata && static_cast<DuktapeHeap*>(udata)->TimedOut() ? 1 : 0;
}

DuktapeHeap::DuktapeHeap(std::chrono::milliseconds timeLimit, std::size_t memoryLimit)
    : m_timeLimit(timeLimit), m_memoryLimit(memoryLimit)
{
    // this goes in as user data, so the object must keep its address for the heap's life; copying
    // is deleted.
    m_context = duk_create_heap(&DuktapeHeap::Allocate, &DuktapeHeap::Reallocate,
                                &DuktapeHeap::Free, this, &DuktapeHeap::Fatal);
}

DuktapeHeap::~DuktapeHeap()
{
    if (m_context)
        duk_destroy_heap(m_context);
}

void DuktapeHeap::StartClock()
{
    m_deadline = std::chrono::steady_clock::now() + m_timeLimit;
    m_clockRunning = true;
}

bool DuktapeHeap::TimedOut()
{
    if (m_exceeded == Limit::Time)
        return true;
    // Before StartClock nothing times out; a memory limit recorded earlier stays recorded even
    // though the script is interrupted.
    if (!m_clockRunning || std::chrono::steady_clock::now() < m_deadline)
        return false;
    if (m_exceeded == Limit::None)
        m_exceeded = Limit::Time;
    return true;
}

void* DuktapeHeap::Grow(void* block, std::size_t size)
{
    const std::size_t old = block ? SizeOf(static_cast<char*>(block) - kHeader) : 0;
    // Limit 1,000 with 900 in use and a 100-byte block grown to 250 gives 900 - 100 + 250 = 1,050,
    // so it fails and the first limit met is recorded.
    if (size > m_memoryLimit || m_used - old + size > m_memoryLimit) {
        if (m_exceeded == Limit::None)
            m_exceeded = Limit::Memory;
        return nullptr;
    }
    void* raw = std::realloc(block ? static_cast<char*>(block) - kHeader : nullptr, size + kHeader);
    // A failed realloc leaves the old block and the count as they were.
    if (!raw)
        return nullptr;
    SizeOf(raw) = size;
    m_used = m_used - old + size;
    return static_cast<char*>(raw) + kHeader;
}

void* DuktapeHeap::Allocate(void* heap, duk_size_t size)
{
    return static_cast<DuktapeHeap*>(heap)->Grow(nullptr, size);
}

void* DuktapeHeap::Reallocate(void* heap, void* block, duk_size_t size)
{
    if (size == 0) {
        Free(heap, block);
        return nullptr;
    }
    return static_cast<DuktapeHeap*>(heap)->Grow(block, size);
}

void DuktapeHeap::Free(void* heap, void* block)
{
    if (!block)
        return;
    void* raw = static_cast<char*>(block) - kHeader;
    static_cast<DuktapeHeap*>(heap)->m_used -= SizeOf(raw);
    std::free(raw);
}

void DuktapeHeap::Fatal(void* /*heap*/, const char* message)
{
    // Only reached outside a protected call, which this program never makes;
    // the heap's state is beyond repair.
    std::fputs(message ? message : "Duktape fatal error", stderr);
    std::abort();
}
