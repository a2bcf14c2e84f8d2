#include "app/ScanOnlyTypesFixes.h"

#include "app/ProgramKey.h"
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
    FixScanOnlyTypes(L"CGIFix", L"cgi");
    FixScanOnlyTypes(L"CFMFix", L"cfm");
}
