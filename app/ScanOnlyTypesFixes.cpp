#include "app/ScanOnlyTypesFixes.h"

#include "app/ProgramKey.h"
#include "filters/CFileTypeFilter.h"
#include "foundation/GlobalSettings.h"

namespace {

// Adds the extension to "ScanOnlyTypes" once, guarded by its flag.
void FixScanOnlyTypes(const wchar_t* flag, std::wstring_view extension)
{
    std::uint32_t done = 0;
    if (ReadProgramDword(flag, done) && done != 0)
        return;
    std::wstring types = theAppSettings.GetString(L"ScanOnlyTypes");
    if (AddScanOnlyType(types, extension))
        theAppSettings.SetString(L"ScanOnlyTypes", types);
    WriteProgramDword(flag, 1);
}

// The list earlier versions registered as the default: its "htm?" needs a
// fourth letter, so scan-only mode refused every ".htm" page.
constexpr wchar_t kOlderDefault[] = L"htm? php php3 asp aspx txt pl text xml swf cgi cfm";

// Once per user: a stored list that is exactly the older default becomes
// today's default; any other list is the user's own and stays.
void UpgradeOlderDefault()
{
    std::uint32_t done = 0;
    if (ReadProgramDword(L"HtmFix", done) && done != 0)
        return;
    if (theAppSettings.GetString(L"ScanOnlyTypes") == kOlderDefault)
        theAppSettings.SetString(L"ScanOnlyTypes", CFileTypeFilter::kDefaultScanOnlyTypes);
    WriteProgramDword(L"HtmFix", 1);
}

} // namespace

bool AddScanOnlyType(std::wstring& types, std::wstring_view extension)
{
    if (types.find(extension) != std::wstring::npos)
        return false;
    types += L' ';
    types += extension;
    return true;
}

void ApplyScanOnlyTypesFixes()
{
    UpgradeOlderDefault();
    FixScanOnlyTypes(L"CGIFix", L"cgi");
    FixScanOnlyTypes(L"CFMFix", L"cfm");
}
