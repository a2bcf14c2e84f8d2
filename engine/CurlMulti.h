#pragma once
// One libcurl multi handle, driven by the one thread that owns it: transfers
// are added and removed there, Wait sleeps until a socket is ready, curl's
// own timer is due or Wakeup is called, and Perform runs the transfers and
// hands over the finished ones. Wakeup is the only call other threads make.
#include <curl/curl.h>

#include <functional>

class CurlMulti
{
public:
    using DoneHandler = std::function<void(CURL* easy, CURLcode code)>;

    CurlMulti();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // False when libcurl gave no handle; every call then does nothing.
    bool IsValid() const { return m_multi != nullptr; }

    // Idle connections kept for reuse at most.
    void SetMaxConnections(long count);
    bool Add(CURL* easy);
    void Remove(CURL* easy);
    // Returns after at most timeoutMs.
    void Wait(int timeoutMs);
    // Ends a Wait at once, or the next one; any thread.
    void Wakeup();
    // Runs the transfers; each finished one is removed from the handle before
    // done is called, so done may add it again.
    void Perform(const DoneHandler& done);

private:
    CURLM* m_multi = nullptr;
};
