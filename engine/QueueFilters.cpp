#include "engine/QueueFilters.h"

bool QueueFilters::IsBlockedUrl(const std::wstring& /*url*/)
{
    return false;
}

bool QueueFilters::IsIgnoredUrl(const std::wstring& /*url*/)
{
    return false;
}

int QueueFilters::CheckQueueLinkRule(const std::wstring& /*url*/)
{
    return kRuleNone;
}

void QueueFilters::SetDomainState(std::uint32_t /*domain*/, int /*state*/) {}

void QueueFilters::CountDocument(std::uint32_t /*domain*/) {}

bool QueueFilters::AddToIgnoreList(const std::wstring& /*url*/, std::uint32_t /*domain*/,
                                   int /*reasons*/)
{
    return false;
}

bool QueueFilters::AddToBlockList(const std::wstring& /*url*/, std::uint32_t /*domain*/,
                                  int /*reasons*/)
{
    return false;
}

bool QueueFilters::CheckLink(const ZK_JOB* /*parent*/, ZK_JOB& /*link*/)
{
    return true;
}

bool QueueFilters::IsHeld(const ZK_JOB& /*job*/, int& /*value*/)
{
    return false;
}

void QueueFilters::OnJobStarted(const ZK_JOB& /*job*/) {}

void QueueFilters::OnJobFinished(std::uint32_t /*id*/) {}

void QueueFilters::Reset() {}

void QueueFilters::Reload() {}

std::wstring QueueFilters::ProxyString(int /*index*/)
{
    return {};
}
