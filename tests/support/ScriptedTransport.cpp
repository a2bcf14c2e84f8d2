/*
 * Runs scripted downloads inside a slot that is both a transport and an event handler. Start,
 * Abort, resume and release only raise events, and OnEvent does the work. Run takes the URL's next
 * outcome from the shared TransportScript and follows redirects through the owner. It ends either
 * in Complete, which stores the result and tells the owner, or in a hold that waits for a resume
 * or an abort. The script keeps the outcome lists and start failures, and it counts starts, holds
 * and completions under one mutex, waking waiters through one condition variable.
 */
#include "tests/support/ScriptedTransport.h"

#include "engine/CZelkEventsManager.h"
#include "engine/CZelkTransportBase.h"
#include "engine/DownloadErrors.h"

#include <algorithm>
#include <new>
#include <utility>

// One scripted slot: a download slot whose downloads the script decides.
class ScriptedTransport : public CZelkTransportBase, public CZelkEventsManager
{
public:
    enum : std::uint32_t
    {
        kRun = 1,
        kAbort = 2,
        kResume = 3,
        kDelete = 4
    };

    ScriptedTransport(CreateKey key, TransportScript& script)
        : CZelkTransportBase(L"Scripted"), CZelkEventsManager(key), m_script(script)
    {
        // Every slot registers with the script here and leaves in its kDelete event, so the
        // script's sets name only slots not yet released.
        m_script.OnSlotMade(this);
    }

    void Reset() override
    {
        std::scoped_lock lock(m_lock);
        m_holding = false;
        m_result = S_OK;
        m_document.clear();
        m_contentType.clear();
        m_decodeFails = false;
    }

    HRESULT Start(const ZK_JOB* item) override
    {
        // A scripted start failure returns before the URL is recorded, so Started and Running
        // never see it.
        if (!item || m_script.TakeStartFailure(item->url))
            return E_FAIL;
        {
            std::scoped_lock lock(m_lock);
            m_url = item->url;
        }
        SetItemId(item->id);
        m_script.OnStarted(item->url);
        // Start only raises kRun; the download itself runs later in OnEvent, and E_FAIL is
        // returned when the event cannot be raised.
        return RaiseEvent(kRun, 0) ? S_OK : E_FAIL;
    }

    // kAbort completes only a download that is holding; otherwise OnEvent ignores it.
    HRESULT Abort() override { return RaiseEvent(kAbort, 0) ? S_OK : E_FAIL; }

    void GetDocument(std::wstring& text, std::int32_t& codePage) override
    {
        std::scoped_lock lock(m_lock);
        if (m_decodeFails)
            throw std::bad_alloc();
        text = m_document;
        codePage = 65001;
    }

    void GetSlotUrl(std::wstring& text) override
    {
        std::scoped_lock lock(m_lock);
        text = m_url;
    }

    HRESULT GetError(std::wstring& errorText, std::wstring& contentType) override
    {
        std::scoped_lock lock(m_lock);
        errorText = FormatDownloadError(m_result);
        contentType = m_contentType;
        return m_result;
    }

    void ReleaseWith(platform::Event* done) override
    {
        SetEndEvent(done);
        // When the delete event cannot be raised, done is set here so a waiter on it is not left
        // waiting.
        if (!RaiseEvent(kDelete, 0) && done)
            done->Set();
    }

    void Release() override { CZelkEventsManager::Release(); }

    bool OnEvent(std::uint32_t type, std::int32_t /*value*/) override
    {
        switch (type) {
        case kRun:
            Run(currentUrl());
            break;
        case kResume:
            // stopHolding clears the flag and reports whether it was set, so when a resume and an
            // abort both arrive for one hold only the first acts and the second finds false.
            if (stopHolding())
                Run(currentUrl());
            break;
        case kAbort:
            if (stopHolding())
                Complete(E_ABORT);
            break;
        case kDelete:
            // Leaving the script's sets before the release keeps ReleaseHeld from raising events
            // on a freed slot.
            m_script.OnSlotGone(this);
            Release(); // on this thread: deleted once this event returns
            break;
        default:
            break;
        }
        return true;
    }

protected:
    ~ScriptedTransport() override = default;

private:
    std::wstring currentUrl()
    {
        std::scoped_lock lock(m_lock);
        return m_url;
    }

    bool stopHolding()
    {
        std::scoped_lock lock(m_lock);
        return std::exchange(m_holding, false);
    }

    // Follows the URL's outcomes through redirects to the end of the download.
    void Run(std::wstring url)
    {
        // Each pass takes one outcome, and only a redirect loops. With A scripted as [Redirect(B)]
        // and B as [Page({x})], the first pass moves to B and the second completes with the body
        // "x\n".
        for (;;) {
            const TransportScript::Outcome outcome = m_script.NextOutcome(url);
            switch (outcome.kind) {
            case TransportScript::Outcome::Kind::kHold: {
                std::scoped_lock lock(m_lock);
                // A held download returns without Complete, so Running still counts it until a
                // resume or an abort ends it.
                m_holding = true;
                m_script.OnHeld(this);
                return;
            }
            case TransportScript::Outcome::Kind::kRedirect: {
                CZelkDownloadManager* owner = GetOwner();
                const std::uint32_t next =
                    owner ? owner->OnRedirect(GetItemId(), outcome.target) : 0;
                SetItemId(next);
                if (next == 0) {
                    Complete(E_ABORT); // cancelled: the old item is filed already
                    return;
                }
                // The loop goes on with the target's own outcome list, and the slot's URL becomes
                // the target, so GetSlotUrl reports it.
                url = outcome.target;
                std::scoped_lock lock(m_lock);
                m_url = url;
                continue;
            }
            case TransportScript::Outcome::Kind::kFailure: {
                {
                    std::scoped_lock lock(m_lock);
                    m_contentType = outcome.contentType;
                }
                Complete(outcome.code);
                return;
            }
            case TransportScript::Outcome::Kind::kPage: {
                // The body is each link followed by a newline, so {"a","b"} gives "a\nb\n"; no
                // links give an empty body.
                std::wstring body;
                for (const std::wstring& link : outcome.links)
                    body += link + L"\n";
                {
                    std::scoped_lock lock(m_lock);
                    m_document = body;
                    // With decodeFails set, GetDocument throws std::bad_alloc instead of returning
                    // this body.
                    m_decodeFails = outcome.decodeFails;
                }
                Complete(S_OK);
                return;
            }
            }
        }
    }

    void Complete(HRESULT result)
    {
        {
            std::scoped_lock lock(m_lock);
            // The result is stored before the owner is told, so GetError called from
            // OnTransportCompleted returns it.
            m_result = result;
        }
        // Running drops before the owner's callback, but the completed count rises only after it
        // returns, so a test woken by WaitForCompleted knows the owner has handled the completion.
        m_script.OnCompleting();
        if (CZelkDownloadManager* owner = GetOwner())
            owner->OnTransportCompleted(*this);
        m_script.OnCompleted();
    }

    TransportScript& m_script;
    std::mutex m_lock; // guards the members below
    std::wstring m_url;
    std::wstring m_document;
    std::wstring m_contentType;
    HRESULT m_result = S_OK;
    bool m_holding = false;
    bool m_decodeFails = false;
};

TransportScript::Outcome TransportScript::Page(std::vector<std::wstring> links)
{
    Outcome outcome;
    outcome.links = std::move(links);
    return outcome;
}

TransportScript::Outcome TransportScript::Failure(HRESULT code, std::wstring contentType)
{
    Outcome outcome;
    outcome.kind = Outcome::Kind::kFailure;
    outcome.code = code;
    outcome.contentType = std::move(contentType);
    return outcome;
}

TransportScript::Outcome TransportScript::Redirect(std::wstring target)
{
    Outcome outcome;
    outcome.kind = Outcome::Kind::kRedirect;
    outcome.target = std::move(target);
    return outcome;
}

TransportScript::Outcome TransportScript::UndecodablePage(std::vector<std::wstring> links)
{
    Outcome outcome = Page(std::move(links));
    outcome.decodeFails = true;
    return outcome;
}

TransportScript::Outcome TransportScript::Hold()
{
    Outcome outcome;
    outcome.kind = Outcome::Kind::kHold;
    return outcome;
}

void TransportScript::Add(const std::wstring& url, std::vector<Outcome> outcomes)
{
    std::scoped_lock lock(m_lock);
    m_outcomes[url] = std::move(outcomes);
}

void TransportScript::FailStarts(const std::wstring& url, int times)
{
    std::scoped_lock lock(m_lock);
    m_startFailures[url] = times;
}

CZelkDownloadManager::SlotFactory TransportScript::Factory()
{
    // The slot index is not used, and every slot keeps a reference to this script.
    return [this](int /*index*/) -> CZelkTransportBase* {
        return CZelkEventsManager::HandToOwnThread(
            CZelkEventsManager::Create<ScriptedTransport>(*this));
    };
}

std::vector<std::wstring> TransportScript::Started() const
{
    std::scoped_lock lock(m_lock);
    return m_started;
}

std::size_t TransportScript::CompletedCount() const
{
    std::scoped_lock lock(m_lock);
    return m_completed;
}

int TransportScript::MostAtOnce() const
{
    std::scoped_lock lock(m_lock);
    return m_mostAtOnce;
}

int TransportScript::Running() const
{
    std::scoped_lock lock(m_lock);
    return m_running;
}

template <class Predicate>
bool TransportScript::WaitUntil(std::chrono::milliseconds limit, Predicate done) const
{
    std::unique_lock lock(m_lock);
    // With a predicate, wait_for checks it under the lock before waiting and after each wakeup, so
    // a count already reached returns true at once.
    return m_changed.wait_for(lock, limit, done);
}

bool TransportScript::WaitForStarted(std::size_t count, std::chrono::milliseconds limit) const
{
    return WaitUntil(limit, [&] { return m_started.size() >= count; });
}

bool TransportScript::WaitForCompleted(std::size_t count, std::chrono::milliseconds limit) const
{
    return WaitUntil(limit, [&] { return m_completed >= count; });
}

bool TransportScript::WaitForHeld(std::size_t count, std::chrono::milliseconds limit) const
{
    return WaitUntil(limit, [&] { return m_heldTotal >= count; });
}

void TransportScript::ReleaseHeld()
{
    std::scoped_lock lock(m_lock);
    // Events are raised while the script's lock is held, so OnSlotGone cannot remove a slot during
    // the loop; a resumed slot whose list ends in Hold holds again.
    for (ScriptedTransport* slot : m_held)
        slot->RaiseEvent(ScriptedTransport::kResume, 0);
    m_held.clear();
}

bool TransportScript::TakeStartFailure(const std::wstring& url)
{
    std::scoped_lock lock(m_lock);
    const auto it = m_startFailures.find(url);
    // Counts down: after FailStarts(url, 2), the first two starts of url fail and the third goes
    // ahead.
    if (it == m_startFailures.end() || it->second <= 0)
        return false;
    --it->second;
    return true;
}

TransportScript::Outcome TransportScript::NextOutcome(const std::wstring& url)
{
    std::scoped_lock lock(m_lock);
    const auto it = m_outcomes.find(url);
    if (it == m_outcomes.end() || it->second.empty())
        return Page();
    Outcome outcome = it->second.front();
    // The last outcome is never removed, so it repeats: with [Failure(c), Page()] the first
    // download fails and every later one gets the page.
    if (it->second.size() > 1)
        it->second.erase(it->second.begin());
    return outcome;
}

void TransportScript::OnStarted(const std::wstring& url)
{
    {
        std::scoped_lock lock(m_lock);
        m_started.push_back(url);
        // Running rises on each start and MostAtOnce keeps its peak; three starts before any
        // completion give 3.
        m_mostAtOnce = std::max(m_mostAtOnce, ++m_running);
    }
    m_changed.notify_all();
}

void TransportScript::OnHeld(ScriptedTransport* slot)
{
    {
        std::scoped_lock lock(m_lock);
        m_held.insert(slot);
        // The total counts every hold ever made, while m_held keeps only slots holding now.
        ++m_heldTotal;
    }
    m_changed.notify_all();
}

void TransportScript::OnCompleting()
{
    std::scoped_lock lock(m_lock);
    --m_running;
}

void TransportScript::OnCompleted()
{
    {
        std::scoped_lock lock(m_lock);
        ++m_completed;
    }
    m_changed.notify_all();
}

void TransportScript::OnSlotMade(ScriptedTransport* slot)
{
    std::scoped_lock lock(m_lock);
    m_slots.insert(slot);
}

void TransportScript::OnSlotGone(ScriptedTransport* slot)
{
    std::scoped_lock lock(m_lock);
    m_slots.erase(slot);
    m_held.erase(slot);
}
