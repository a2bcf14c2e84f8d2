/*
 * Decides from a URL's path whether its file type may be queued. LoadSettings reads the mode and
 * turns the whitespace-separated type list into wildcard patterns prefixed with "*.". AcceptJob
 * reads that snapshot and matches the path against the patterns.
 */
#include "filters/CFileTypeFilter.h"

#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "foundation/WildcardMaskList.h"

namespace {

WildcardMaskList ReadPatterns(std::wstring_view text)
{
    WildcardMaskList patterns;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(L" \t\r\n", at);
        if (start == std::wstring_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(L" \t\r\n", start), text.size());
        // Example: "php" becomes "*.php". Types may be separated by blanks, tabs or line breaks.
        patterns.Add(L"*." + std::wstring(text.substr(start, end - start)));
        at = end;
    }
    return patterns;
}

bool HasExtension(const std::wstring& path)
{
    const std::size_t dot = path.rfind(L'.');
    const std::size_t slash = path.rfind(L'/');
    // The dot must come after the last '/': "/a.b/page" has no extension, and a path without any
    // '/' counts as having none.
    return dot != std::wstring::npos && slash != std::wstring::npos && dot > slash;
}

} // namespace

void CFileTypeFilter::LoadSettings()
{
    Types types;
    types.on = !theAppSettings.GetBool(L"IgnoreType");
    types.scanOnly = theAppSettings.GetBool(L"ScanOnlyType");
    types.allowWithoutExtension = theAppSettings.GetBool(L"AllowDocumentsWOExt");
    if (types.on)
        types.patterns = ReadPatterns(
            theAppSettings.GetString(types.scanOnly ? L"ScanOnlyTypes" : L"DoNotScanTypes"));
    m_types.Set(std::move(types));
}

bool CFileTypeFilter::AcceptJob(const ZK_JOB& job) const
{
    const std::shared_ptr<const Types> types = m_types.Get();
    if (!types->on)
        return true;
    if (job.url.empty())
        return false;
    const std::wstring path = GetUrlPath(job.url);
    // An empty path passes in either mode.
    if (path.empty())
        return true;
    bool unmatched = true;
    if (types->scanOnly) {
        if (types->allowWithoutExtension && !HasExtension(path))
            return true;
        unmatched = false;
    }
    // A match returns scanOnly: the path is admitted in scan-only mode and refused otherwise. No
    // match returns the opposite. Example: in scan-only mode with "htm", "/x.gif" is refused and
    // "/x.htm" is admitted.
    return types->patterns.AnyMatches(path) ? types->scanOnly : unmatched;
}
