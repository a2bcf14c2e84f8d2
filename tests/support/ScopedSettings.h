#pragma once
// Keeps a settings store's lists for the scope: the test may change the store
// freely, and the old lists come back when the scope ends.
#include "foundation/CZelkSettings.h"

class ScopedSettings
{
public:
    explicit ScopedSettings(CZelkSettings& store) : m_store(store) { store.CopyTo(m_saved); }
    ~ScopedSettings() { m_saved.CopyTo(m_store); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    CZelkSettings& m_store;
    CZelkSettings m_saved;
};
