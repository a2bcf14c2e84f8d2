#pragma once
// Base of every engine object that does its work on a thread of its own. Any
// thread hands it work with RaiseEvent; the object's thread runs OnEvent for
// each event, one at a time, in posting order, never on the sender's thread.
// A sender never waits for its event.
//
// Building: only Create makes these objects. It starts the thread after the
// whole object is built, so no event meets a half-built object; events raised
// by a constructor wait until then. A derived class takes the CreateKey as its
// constructor's first parameter and passes it on to this base.
//
// Ending:
// - The owner's EventsPtr (or Release from any other thread) ends the thread
//   after the events already queued, waits for it, then deletes the object.
//   So never release an object while holding something its events wait for.
// - An object may end itself: Release called on its own thread, from OnEvent,
//   deletes it there as soon as the running event has returned. Events queued
//   behind are dropped and their records freed. Such an object must belong to
//   its thread (HandToOwnThread), not to an EventsPtr.
// - OnEvent answering false ends the thread after that event; the object
//   stays until its owner releases it (a thread-owned one is deleted then).
#include "platform/Waitable.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

class CEventsThread;

class CZelkEventsManager
{
protected:
    // Proof that Create is building the object.
    class CreateKey
    {
        friend class CZelkEventsManager;
        CreateKey() {}
    };

public:
    struct Releaser
    {
        void operator()(CZelkEventsManager* object) const
        {
            if (object)
                object->Release();
        }
    };
    template <class T> using EventsPtr = std::unique_ptr<T, Releaser>;

    // Builds a T (constructor arguments after the key), then starts its
    // thread. Null when memory ran out; a T whose thread did not start exists
    // but refuses every event.
    template <class T, class... Args> static EventsPtr<T> Create(Args&&... args)
    {
        EventsPtr<T> object(new (std::nothrow) T(CreateKey(), std::forward<Args>(args)...));
        if (object)
            static_cast<CZelkEventsManager*>(object.get())->InitEventsManager();
        return object;
    }

    // Gives the object to its own thread: from now on it ends itself with
    // Release from one of its events, or the thread deletes it when the
    // thread ends otherwise. Returns the object, or null when its thread had
    // already gone (the object is then deleted here).
    template <class T> static T* HandToOwnThread(EventsPtr<T> object)
    {
        if (!object || !static_cast<CZelkEventsManager*>(object.get())->GiveToThread())
            return nullptr;
        return object.release();
    }

    CZelkEventsManager(const CZelkEventsManager&) = delete;
    CZelkEventsManager& operator=(const CZelkEventsManager&) = delete;

    // Posts (type, value) to the object's thread; any thread, also the
    // object's own (the event then runs after the current one). done, when
    // given, is set once the event has been handled or dropped. False without
    // a thread, when the thread has ended, or when the post failed.
    bool RaiseEvent(std::uint32_t type, std::int32_t value, platform::Event* done = nullptr);

    // endEvent is set once the object's thread has ended: after the object is
    // deleted when it ended itself. Set at once when there is no thread.
    void SetEndEvent(platform::Event* endEvent);

    // Handles one event on the object's thread; false ends the thread. This
    // base handles nothing and answers false.
    virtual bool OnEvent(std::uint32_t type, std::int32_t value);

    // Deletes the object (see Ending above).
    virtual void Release();

protected:
    explicit CZelkEventsManager(CreateKey key);
    // Deletion goes through Release, which ends the thread before any member
    // of a derived class is destroyed.
    virtual ~CZelkEventsManager();

private:
    friend class CEventsThread;

    bool InitEventsManager();
    bool GiveToThread();
    void DeleteOnOwnThread() { delete this; }

    std::shared_ptr<CEventsThread> m_pEventsThread;
};
