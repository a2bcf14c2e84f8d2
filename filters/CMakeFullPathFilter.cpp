#include "filters/CMakeFullPathFilter.h"

#include "foundation/FoundLinks.h"
#include "foundation/UrlParts.h"
#include "platform/Locale.h"

#include <algorithm>

namespace {

// Whether url holds "search://" in any case. Only letters change case, so
// each "://" is looked at with the six characters before it; no lowered copy
// of the URL per result.
bool HoldsSearchScheme(std::wstring_view url)
{
    constexpr std::wstring_view kScheme = L"search";
    for (std::size_t at = url.find(L"://"); at != std::wstring_view::npos;
         at = url.find(L"://", at + 1)) {
        if (at >= kScheme.size() &&
            platform::EqualsNoCase(url.substr(at - kScheme.size(), kScheme.size()), kScheme))
            return true;
    }
    return false;
}

} // namespace

bool CMakeFullPathFilter::AcceptResult(const std::wstring& /*document*/, const ZK_JOB& job,
                                       const std::wstring& linkBase,
                                       std::vector<std::wstring>& fields)
{
    if (fields.empty())
        return true;
    DropControlCharacters(fields[0]);
    if (fields[0].find(L"://") != std::wstring::npos || HoldsSearchScheme(job.url))
        return true;
    std::wstring full;
    if (UrlParts::Combine(linkBase.empty() ? job.url : linkBase, fields[0], full))
        fields[0] = std::move(full);
    return true;
}
