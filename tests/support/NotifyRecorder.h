#pragma once
// A notification receiver for tests: registers itself for its lifetime and
// counts what the engine asked of the main window.
#include "engine/EngineNotify.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class NotifyRecorder : public IEngineNotify
{
public:
    struct Popup
    {
        std::wstring title;
        std::wstring text;
        std::uint32_t durationMs;
        int kind;
    };

    NotifyRecorder() { EngineNotify::Register(this); }
    ~NotifyRecorder() override { EngineNotify::Register(nullptr); }
    NotifyRecorder(const NotifyRecorder&) = delete;
    NotifyRecorder& operator=(const NotifyRecorder&) = delete;

    void PostReflectStatus() override
    {
        ++reflects;
        if (onReflect)
            onReflect();
    }
    void PostUpdateTitle() override { ++titles; }
    void PostPopup(std::wstring title, std::wstring text, std::uint32_t durationMs,
                   int kind) override
    {
        std::scoped_lock lock(m_lock);
        m_popups.push_back({std::move(title), std::move(text), durationMs, kind});
    }
    void PostOpenLastFile() override { ++openLastFile; }

    std::vector<Popup> Popups() const
    {
        std::scoped_lock lock(m_lock);
        return m_popups;
    }

    std::atomic<int> reflects{0};
    std::atomic<int> titles{0};
    std::atomic<int> openLastFile{0};
    // Runs inside each 1325, on the notifying thread; set before use.
    std::function<void()> onReflect;

private:
    mutable std::mutex m_lock;
    std::vector<Popup> m_popups;
};
