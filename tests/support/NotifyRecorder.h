/*
 * Records engine requests for tests: construction registers the object as the engine's receiver
 * and destruction registers null. Engine threads call the Post methods; requests with content go
 * into vectors under one mutex, while plain requests only raise atomic counters. The getters hand
 * out copies taken under the mutex, and only PostNotification signals the condition variable, so
 * WaitForNotifications wakes for notifications alone.
 */
#pragma once
// A notification receiver for tests: registers itself for its lifetime and
// records what the engine asked of the main window. A test waits for the
// popups it expects (WaitForNotifications) instead of sleeping.
#include "engine/EngineNotify.h"
#include "tests/support/HangGuard.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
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
    struct Notification
    {
        std::uint32_t titleId;
        std::uint32_t textId;
        std::wstring title;
        std::wstring text;
        std::uint32_t durationMs;
        int style;
    };
    struct ResultView
    {
        // Recorded only to compare with later requests; the recorder never dereferences it.
        CZelkVirtualLV* source;
        std::wstring titleText;
    };

    NotifyRecorder() { EngineNotify::Register(this); }
    ~NotifyRecorder() override { EngineNotify::Register(nullptr); }
    // Copying is deleted because registration was made with this object's address, and a copy
    // would record nothing.
    NotifyRecorder(const NotifyRecorder&) = delete;
    NotifyRecorder& operator=(const NotifyRecorder&) = delete;

    void PostReflectStatus() override
    {
        ++reflects;
        // The callback runs on the posting thread without the mutex held, after the counter is
        // raised.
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
    void PostRunCommand(std::uint32_t commandId) override
    {
        std::scoped_lock lock(m_lock);
        m_runCommands.push_back(commandId);
    }
    void PostNotification(std::uint32_t titleId, std::uint32_t textId, std::wstring title,
                          std::wstring text, std::uint32_t durationMs, int style) override
    {
        {
            std::scoped_lock lock(m_lock);
            m_notifications.push_back(
                {titleId, textId, std::move(title), std::move(text), durationMs, style});
        }
        // Signalled after the lock is released; the entry was added under the lock and the waiter
        // checks the size under it, so no notification is missed.
        m_changed.notify_all();
    }
    void PostSaveAppSettings() override { ++saveAppSettings; }
    void PostOpenWebLogin() override { ++openWebLogin; }
    void PostOpenResultView(CZelkVirtualLV* source, std::wstring titleText) override
    {
        std::scoped_lock lock(m_lock);
        m_openedViews.push_back({source, std::move(titleText)});
    }
    void PostCloseResultViews(CZelkVirtualLV* source) override
    {
        std::scoped_lock lock(m_lock);
        m_closedViews.push_back(source);
    }

    std::vector<Popup> Popups() const
    {
        std::scoped_lock lock(m_lock);
        return m_popups;
    }
    std::vector<Notification> Notifications() const
    {
        std::scoped_lock lock(m_lock);
        return m_notifications;
    }
    std::vector<std::uint32_t> RunCommands() const
    {
        std::scoped_lock lock(m_lock);
        return m_runCommands;
    }
    std::vector<ResultView> OpenedViews() const
    {
        std::scoped_lock lock(m_lock);
        return m_openedViews;
    }
    std::vector<CZelkVirtualLV*> ClosedViews() const
    {
        std::scoped_lock lock(m_lock);
        return m_closedViews;
    }
    // True once count run-state popups have arrived; false when limit passed
    // first (a hung run fails the test instead of hanging it).
    bool WaitForNotifications(std::size_t count, std::chrono::milliseconds limit = kHangGuard)
    {
        std::unique_lock lock(m_lock);
        // The predicate covers spurious wake-ups and entries that arrived before the call; a count
        // of 0 returns true at once.
        return m_changed.wait_for(lock, limit, [&] { return m_notifications.size() >= count; });
    }

    // Atomic because engine threads raise these counters while the test reads them.
    std::atomic<int> reflects{0};
    std::atomic<int> titles{0};
    std::atomic<int> openLastFile{0};
    std::atomic<int> saveAppSettings{0};
    std::atomic<int> openWebLogin{0};
    // Runs inside each 1325, on the notifying thread; set before use.
    std::function<void()> onReflect;

private:
    // Mutable so the const getters can lock it.
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Popup> m_popups;
    std::vector<Notification> m_notifications;
    std::vector<std::uint32_t> m_runCommands;
    std::vector<ResultView> m_openedViews;
    std::vector<CZelkVirtualLV*> m_closedViews;
};
