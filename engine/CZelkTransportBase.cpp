/*
 * Base defaults for a download slot: no document (empty text, code page 0), notifications answered
 * 0, release does nothing.
 */
#include "engine/CZelkTransportBase.h"

void CZelkTransportBase::GetDocument(std::wstring& text, std::int32_t& codePage)
{
    text.clear();
    codePage = 0;
}

int CZelkTransportBase::OnLowTransportNotify(int /*code*/)
{
    return 0;
}

void CZelkTransportBase::SafeRelease() {}

void CZelkTransportBase::GetSlotUrl(std::wstring& /*text*/) {}
