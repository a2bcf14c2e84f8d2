/*
 * Gives every transport operation the answer of a transport that fetches nothing: starts and
 * result queries fail with E_FAIL, aborts succeed, and data and info come back empty. Only
 * FormatError and NotifyOwner do real work.
 */
#include "engine/CZelkLowTransportBase.h"

#include "engine/CZelkTransportBase.h"
#include "engine/DownloadErrors.h"

CZelkLowTransportBase::CZelkLowTransportBase(std::wstring typeName)
    : CZelkClassBase(std::move(typeName))
{
}

void CZelkLowTransportBase::Initialize()
{
    m_bandwidthLimit = nullptr;
    m_owner = nullptr;
}

HRESULT CZelkLowTransportBase::StartDownload(const DOWNLOAD_REQUEST* /*request*/)
{
    return E_FAIL;
}

bool CZelkLowTransportBase::FormatError(HRESULT hr, std::wstring& text)
{
    // A success code produces no text and leaves text untouched.
    if (Succeeded(hr))
        return false;
    text = FormatDownloadError(hr);
    return true;
}

HRESULT CZelkLowTransportBase::AbortDownload()
{
    return S_OK;
}

std::string CZelkLowTransportBase::GetData()
{
    return {};
}

void CZelkLowTransportBase::GetInfo(int /*kind*/, std::wstring& text)
{
    text.clear();
}

int CZelkLowTransportBase::NotifyOwner(int code)
{
    // The owner is read once, so the test and the call use the same pointer; with no owner the
    // answer is 0.
    CZelkTransportBase* const owner = m_owner;
    return owner ? owner->OnLowTransportNotify(code) : 0;
}

HRESULT CZelkLowTransportBase::GetResultCode()
{
    return E_FAIL;
}

void CZelkLowTransportBase::GetUrl(std::wstring& /*text*/) {}
