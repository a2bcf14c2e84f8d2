#include "filters/CMakeFullPathFilter.h"

#include "foundation/FoundLinks.h"
#include "foundation/UrlParts.h"
#include "platform/Locale.h"

bool CMakeFullPathFilter::AcceptResult(const std::wstring& /*document*/, const ZK_JOB& job,
                                       const std::wstring& linkBase,
                                       std::vector<std::wstring>& fields)
{
    if (!fields.empty())
        fields[0] = WithoutControlCharacters(fields[0]);
    if (fields.empty() || fields[0].find(L"://") != std::wstring::npos ||
        platform::ToLower(job.url).find(L"search://") != std::wstring::npos)
        return true;
    std::wstring full;
    if (UrlParts::Combine(linkBase.empty() ? job.url : linkBase, fields[0], full))
        fields[0] = std::move(full);
    return true;
}
