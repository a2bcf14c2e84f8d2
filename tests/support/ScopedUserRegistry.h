#pragma once
// A fresh current-user registry hive in a temporary folder for the scope, so
// a test never reads or writes the real user's file.
#include "foundation/RegistryHive.h"
#include "tests/support/TempDir.h"

class ScopedUserRegistry
{
public:
    ScopedUserRegistry() : m_hive(m_dir.Path(L"registry.xml"))
    {
        m_old = RegistryHive::ReplaceCurrentUser(&m_hive);
    }
    ~ScopedUserRegistry() { RegistryHive::ReplaceCurrentUser(m_old); }
    ScopedUserRegistry(const ScopedUserRegistry&) = delete;
    ScopedUserRegistry& operator=(const ScopedUserRegistry&) = delete;

    RegistryHive& Hive() { return m_hive; }
    std::wstring FilePath() const { return m_dir.Path(L"registry.xml"); }

private:
    TempDir m_dir;
    RegistryHive m_hive;
    RegistryHive* m_old = nullptr;
};
