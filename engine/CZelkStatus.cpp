/*
 * Holds the global status instance and sends every change through Update, which changes one word
 * under that word's lock and compares the result with the value last reported. Only a differing
 * result triggers ReflectGUIOnStatus. That call runs after the lock is released, because the guard
 * ends when Update returns. A project change also posts a title update.
 */
#include "engine/CZelkStatus.h"

#include "engine/EngineNotify.h"

#include <mutex>

CZelkStatus theZelkStatus;

template <class Change>
bool CZelkStatus::Update(CSectionDebug& lock, std::atomic<std::uint32_t>& word,
                         std::uint32_t& reported, Change change)
{
    std::scoped_lock guard(lock);
    const std::uint32_t value = change(word.load());
    word.store(value);
    if (value == reported)
        return false;
    reported = value;
    return true;
}

namespace {

std::uint32_t ApplyFlags(std::uint32_t word, std::uint32_t flags, bool clear)
{
    return clear ? (word & ~flags) : (word | flags);
}

} // namespace

void CZelkStatus::SetProcessStatus(std::uint32_t state)
{
    if (Update(m_cProcessStatus, m_processStatus, m_reportedProcess,
               [state](std::uint32_t) { return state; }))
        ReflectGUIOnStatus();
}

void CZelkStatus::SetResultStatus(std::uint32_t flags, bool clear)
{
    if (Update(m_cResultStatus, m_resultStatus, m_reportedResult,
               [=](std::uint32_t word) { return ApplyFlags(word, flags, clear); }))
        ReflectGUIOnStatus();
}

void CZelkStatus::SetProjectStatus(std::uint32_t flags, bool clear)
{
    // The count grows before the word changes, and also when PJS_MODIFIED was already set, so a
    // save that compares counts sees every modification.
    if (!clear && (flags & PJS_MODIFIED))
        ++m_modifyCount;
    if (!Update(m_cProjectStatus, m_projectStatus, m_reportedProject,
                [=](std::uint32_t word) { return ApplyFlags(word, flags, clear); }))
        return;
    ReflectGUIOnStatus();
    // Posted, not run here: the caller may be a parsing worker.
    EngineNotify::UpdateTitle();
}

void CZelkStatus::SetNotifyWindow(IEngineNotify* receiver)
{
    EngineNotify::Register(receiver);
    ReflectGUIOnStatus();
}

void CZelkStatus::ReflectGUIOnStatus()
{
    EngineNotify::ReflectStatus();
}
