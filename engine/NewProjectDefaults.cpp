/*
 * Holds the fixed table of new-project defaults and registers it in theProjectSettings with one
 * call. Each entry pairs a key with a typed default built by BoolDefault, TextDefault or
 * NumberDefault. Two text keys default to an empty string, so they still have a registered value
 * instead of none.
 */
#include "engine/NewProjectDefaults.h"

#include "engine/SettingsDefaults.h"
#include "foundation/GlobalSettings.h"

namespace {

// The new-project defaults; no other project key has one.
constexpr SETTING_DEFAULT kProjectDefaults[] = {
    BoolDefault(L"ScanEmail", true),
    BoolDefault(L"AllEmails", true),
    BoolDefault(L"UseJScriptMachine", false),
    BoolDefault(L"JscriptAllSites", false),
    TextDefault(L"JscriptTrustedSites", L""),
    BoolDefault(L"ValidateEmail", true),
    TextDefault(L"InitialUrl", L"http://"),
    TextDefault(L"SearchPhrase", L"@aol @comcast @hotmail @gmail @yahoo"),
    BoolDefault(L"UseUrl", false),
    BoolDefault(L"UseSearch", true),
    TextDefault(L"SearchEngines", L"1376|1000"),
    BoolDefault(L"DPS_NoLimit", true),
    NumberDefault(L"DPL_Limit", 5),
    NumberDefault(L"DPD_Limit", 5),
    BoolDefault(L"DPS_AllowSubFolder", true),
    BoolDefault(L"UseJobLimit", true),
    NumberDefault(L"ProjectLimit", 50000),
    BoolDefault(L"ReviewGlobalSettings", true),
    BoolDefault(L"FaxStringMustContains", true),
    TextDefault(L"FaxContainsString", L"Fax"),
    BoolDefault(L"FaxNoRepeatingNumbers", true),
    NumberDefault(L"FaxLength", 12),
    BoolDefault(L"MetaScanAll", true),
    BoolDefault(L"KeywordsLogicAnd", true),
    NumberDefault(L"KeywordsActionResults", 0),
    NumberDefault(L"KeywordsActionLinks", 2),
    BoolDefault(L"AuthBasicInitial", true),
    NumberDefault(L"SELimit", 10000),
    NumberDefault(L"ProcessedLimit", 25000),
    BoolDefault(L"WebFormUsed", false),
    TextDefault(L"WebFormContent", L""),
};

} // namespace

void RegisterNewProjectDefaults()
{
    // The whole table goes to RegisterDefaults in a single call, so a new entry in
    // kProjectDefaults takes part with no other change here.
    RegisterDefaults(theProjectSettings, kProjectDefaults);
}
