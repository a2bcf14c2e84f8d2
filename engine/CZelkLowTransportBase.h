#pragma once
// What a download slot calls to have one request fetched: start it, abort it,
// and read its result, document, headers and URL. The transport tells its
// owner slot of the end (OnLowTransportNotify 0 done, 2 failed) and asks it
// about redirects (1). This base answers as a transport that can do nothing.
//
// The owner and the bandwidth limiter are set by the slot before each start.
#include "foundation/CSectionDebug.h"
#include "foundation/CZelkClassBase.h"
#include "platform/Types.h"

#include <atomic>
#include <string>

class BANDWIDTH_LIMIT;
struct DOWNLOAD_REQUEST;
class CZelkTransportBase;

class CZelkLowTransportBase : public CZelkClassBase
{
public:
    // Kinds of GetInfo.
    enum : int
    {
        kInfoResponseHeaders = 1,
        kInfoRequestHeaders = 2,
        kInfoCurrentUrl = 3, // after a redirect, its target
    };

    // Forgets the limiter and the owner.
    void Initialize() override;

    // Starts fetching the request; the end comes through the owner. E_FAIL here.
    virtual HRESULT StartDownload(const DOWNLOAD_REQUEST* request);
    // The text the user sees for hr; false for a success code.
    virtual bool FormatError(HRESULT hr, std::wstring& text);
    virtual HRESULT AbortDownload();
    // The downloaded bytes, handed over (the transport keeps no copy).
    virtual std::string GetData();
    virtual void GetInfo(int kind, std::wstring& text);
    // Passes a notification to the owner; its answer.
    virtual int NotifyOwner(int code);
    // 0 for a finished success, the failure code, or E_FAIL before the end.
    virtual HRESULT GetResultCode();
    virtual void GetUrl(std::wstring& text);

    void SetBandwidthLimit(BANDWIDTH_LIMIT* limit) { m_bandwidthLimit = limit; }
    void SetOwner(CZelkTransportBase* owner) { m_owner = owner; }

protected:
    explicit CZelkLowTransportBase(std::wstring typeName);
    ~CZelkLowTransportBase() override = default;

    BANDWIDTH_LIMIT* GetBandwidthLimit() const { return m_bandwidthLimit; }

    CSectionDebug m_csST{L"CZelkLowTransportBase::csST"};

private:
    std::atomic<BANDWIDTH_LIMIT*> m_bandwidthLimit{nullptr};
    std::atomic<CZelkTransportBase*> m_owner{nullptr};
};
