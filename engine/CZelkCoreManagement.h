#pragma once
// The core's own events thread: settings, thread limits, queue reloads and
// the ignore and block lists are applied here, one event at a time.
//
// Made and owned by CZelkMainCore, which outlives it. Events come from any
// thread through the core's requests.
#include "engine/CZelkEventsManager.h"

#include <cstdint>

class CZelkMainCore;

class CZelkCoreManagement : public CZelkEventsManager
{
public:
    // Events. kEventApplySettings carries 1 when the parsers and document
    // filters reload too; the others carry 0.
    static constexpr std::uint32_t kEventApplySettings = 1;
    static constexpr std::uint32_t kEventThreadLimits = 2;
    static constexpr std::uint32_t kEventReload = 3;      // refused or busy: kEventReloadRetry
    static constexpr std::uint32_t kEventIgnoreList = 5;
    static constexpr std::uint32_t kEventBlockList = 6;
    static constexpr std::uint32_t kEventReloadRetry = 7; // refused or busy: the delayed reload

    CZelkCoreManagement(CreateKey key, CZelkMainCore& core);

    // Every type answers true: the thread keeps running.
    bool OnEvent(std::uint32_t type, std::int32_t value) override;

protected:
    ~CZelkCoreManagement() override = default;

private:
    CZelkMainCore& m_core;
};
