#include "app/ProjectSettingsDefaults.h"

#include "foundation/GlobalSettings.h"

namespace {

void Bool(const wchar_t* name, bool value)
{
    theProjectSettings.SetBool(name, value, true);
}

void Number(const wchar_t* name, int value)
{
    theProjectSettings.SetNumber(name, value, true);
}

void Text(const wchar_t* name, const wchar_t* value)
{
    theProjectSettings.SetString(name, value, true);
}

} // namespace

void RegisterProjectDefaults()
{
    Bool(L"ScanEmail", true);
    Bool(L"AllEmails", true);
    Bool(L"UseJScriptMachine", false);
    Bool(L"ValidateEmail", true);
    Text(L"InitialUrl", L"http://");
    Text(L"SearchPhrase", L"@aol @comcast @hotmail @gmail @yahoo");
    Bool(L"UseUrl", false);
    Bool(L"UseSearch", true);
    Text(L"SearchEngines", L"1376|1000");
    Bool(L"DPS_NoLimit", true);
    Number(L"DPL_Limit", 5);
    Number(L"DPD_Limit", 5);
    Bool(L"DPS_AllowSubFolder", true);
    Bool(L"UseJobLimit", true);
    Number(L"ProjectLimit", 50000);
    Bool(L"ReviewGlobalSettings", true);
    Bool(L"FaxStringMustContains", true);
    Text(L"FaxContainsString", L"Fax");
    Bool(L"FaxNoRepeatingNumbers", true);
    Number(L"FaxLength", 12);
    Bool(L"MetaScanAll", true);
    Bool(L"KeywordsLogicAnd", true);
    Number(L"KeywordsActionResults", 0);
    Number(L"KeywordsActionLinks", 2);
    Bool(L"AuthBasicInitial", true);
    Number(L"SELimit", 10000);
    Number(L"ProcessedLimit", 25000);
    theProjectSettings.ResetToDefaults();
    theProjectSettings.LoadUserFile(kLastProjectFileName);
}

void SaveLastProjectSettings()
{
    const std::wstring projectFileName = theProjectSettings.GetString(L"ProjectFileName");
    theProjectSettings.SetString(L"ProjectFileName", L"");
    theProjectSettings.SaveUserFile(kLastProjectFileName);
    theProjectSettings.SetString(L"ProjectFileName", projectFileName);
}
