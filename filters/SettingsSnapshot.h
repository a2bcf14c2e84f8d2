#pragma once
// Settings a filter reads on every link while a reload may replace them: the
// reader takes the current snapshot and works on it unlocked; a reload builds
// a new one and swaps it in whole. So a reader never sees half old, half new
// settings, and readers never wait for each other.
//
// Threads: any. The lock is held only to copy or swap the pointer.
#include "foundation/CSectionDebug.h"

#include <memory>
#include <mutex>
#include <utility>

template <class T> class SettingsSnapshot
{
public:
    SettingsSnapshot() : m_value(std::make_shared<const T>()) {}
    SettingsSnapshot(const SettingsSnapshot&) = delete;
    SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

    std::shared_ptr<const T> Get() const
    {
        std::scoped_lock lock(m_cs);
        return m_value;
    }

    void Set(T value)
    {
        std::shared_ptr<const T> next = std::make_shared<const T>(std::move(value));
        std::scoped_lock lock(m_cs);
        m_value.swap(next);
        // The old snapshot goes when its last reader lets it go.
    }

private:
    mutable CSectionDebug m_cs;
    std::shared_ptr<const T> m_value;
};
