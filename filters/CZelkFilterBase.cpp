#include "filters/CZelkFilterBase.h"

bool CZelkFilterBase::AcceptJob(const ZK_JOB& /*job*/)
{
    return true;
}

bool CZelkFilterBase::CheckDocument(const std::wstring& /*document*/, const ZK_JOB& /*job*/,
                                    bool& /*addResults*/, bool& /*addLinks*/)
{
    return true;
}

bool CZelkFilterBase::RejectResult(std::uint32_t /*pageId*/,
                                   const std::vector<std::wstring>& /*fields*/, int /*linkField*/)
{
    return false;
}

// Only a parser's result filters are asked this, and they override it; a
// filter that does not is no result filter, so nothing gets through it.
bool CZelkFilterBase::AcceptResult(const std::wstring& /*document*/, const ZK_JOB& /*job*/,
                                   const std::wstring& /*linkBase*/,
                                   std::vector<std::wstring>& /*fields*/)
{
    return false;
}

void CZelkFilterBase::LoadSettings() {}
