#pragma once
// The record that travels with one event to an events thread (message 1345).
// It rides in the message's payload, so a record that is never delivered is
// freed with its message.
#include "platform/MessageQueue.h"
#include "platform/Waitable.h"

#include <cstdint>

struct ZK_EVENT : platform::MessagePayload
{
    ZK_EVENT(std::uint32_t eventType, std::int32_t eventValue, platform::Event* done)
        : type(eventType), value(eventValue), doneEvent(done)
    {
    }
    // A record dropped unhandled still sets its done event, so no sender that
    // waits for it waits forever.
    ~ZK_EVENT() override
    {
        if (doneEvent)
            doneEvent->Set();
    }
    ZK_EVENT(const ZK_EVENT&) = delete;
    ZK_EVENT& operator=(const ZK_EVENT&) = delete;

    std::uint32_t type;         // interpreted by the receiving class
    std::int32_t value;         // the engine's own events pass 0
    platform::Event* doneEvent; // may be null; set once the event was handled
};
