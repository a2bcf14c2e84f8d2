#pragma once
// The engine's three status words, read by every thread: the run state, the
// project flags and the result flags. Each word has its own lock; readers take
// none. Every change of a word is reported through EngineNotify (message 1325)
// after the word's lock is released; a change of the project flags also asks
// for a title refresh. The receiver only queues the work to the UI thread, so
// a setter never waits for the UI.
//
// A setter reports when the new word differs from the value last reported for
// that word, not from its previous value: setting A, B and A again reports
// three times; setting a value twice reports once.
//
// All operations: any thread. One global instance, theZelkStatus.
#include "foundation/CSectionDebug.h"

#include <atomic>
#include <cstdint>

class IEngineNotify;

class CZelkStatus
{
public:
    // Run states.
    static constexpr std::uint32_t PS_RUNNING = 0; // the queue is reloaded and slots filled
    static constexpr std::uint32_t PS_PAUSED = 1;  // no new jobs; active ones finish
    static constexpr std::uint32_t PS_STOPPED = 2; // also the state before any run

    // Project flags.
    static constexpr std::uint32_t PJS_NO_PROJECT = 1; // no project loaded
    static constexpr std::uint32_t PJS_MODIFIED = 2;   // unsaved changes
    static constexpr std::uint32_t PJS_DATA_ADDED = 4; // links or results were added; never cleared

    // Result flags.
    static constexpr std::uint32_t RS_NO_NEW_LINKS = 2; // parsers add no new links to the queue

    CZelkStatus() = default;
    CZelkStatus(const CZelkStatus&) = delete;
    CZelkStatus& operator=(const CZelkStatus&) = delete;

    void SetProcessStatus(std::uint32_t state);
    // Clears the flags when clear is true, else sets them.
    void SetResultStatus(std::uint32_t flags, bool clear);
    void SetProjectStatus(std::uint32_t flags, bool clear);

    std::uint32_t GetProcessStatus() const { return m_processStatus.load(); }
    std::uint32_t GetProjectStatus() const { return m_projectStatus.load(); }
    // Moves each time PJS_MODIFIED is set, also when it was set already: a
    // save clears the flag only when nothing changed while it wrote.
    std::uint64_t GetModifyCount() const { return m_modifyCount.load(); }
    std::uint32_t GetResultStatus() const { return m_resultStatus.load(); }

    // The main frame registers itself here (EngineNotify::Register); the new
    // receiver is told once at once so it shows the current words.
    void SetNotifyWindow(IEngineNotify* receiver);

    // Asks the receiver to refresh commands and views (1325).
    void ReflectGUIOnStatus();

private:
    // Applies change to word under lock; true when the result differs from the
    // value last reported, which it then becomes.
    template <class Change>
    bool Update(CSectionDebug& lock, std::atomic<std::uint32_t>& word, std::uint32_t& reported,
                Change change);

    CSectionDebug m_cResultStatus{L"CZelkStatus::m_cResultStatus"};
    CSectionDebug m_cProcessStatus{L"CZelkStatus::m_cProcessStatus"};
    CSectionDebug m_cProjectStatus{L"CZelkStatus::m_cProjectStatus"};

    std::atomic<std::uint32_t> m_resultStatus{0};
    std::atomic<std::uint32_t> m_processStatus{PS_STOPPED};
    std::atomic<std::uint32_t> m_projectStatus{PJS_NO_PROJECT};
    std::atomic<std::uint64_t> m_modifyCount{0};

    // The values last reported, each under its word's lock.
    std::uint32_t m_reportedResult = 0;
    std::uint32_t m_reportedProcess = PS_STOPPED;
    std::uint32_t m_reportedProject = PJS_NO_PROJECT;
};

extern CZelkStatus theZelkStatus;
