/*
 * Holds the defaults of the application settings as one constant table of named entries (flags,
 * numbers and texts), plus a MIME letter string built at compile time, and registers them in
 * theAppSettings. RegisterAppDefaults puts in the script templates first and then the table.
 * DefaultMimeAllowed gives the same letter string the table registers for "MIMEAllowed", so code
 * that resets that setting gets the same text.
 */
#include "engine/AppSettingsDefaults.h"

#include "engine/SettingsDefaults.h"
#include "filters/CBlackListFilter.h"
#include "filters/CFileTypeFilter.h"
#include "filters/MimeTypes.h"
#include "foundation/GlobalSettings.h"
#include "processing/scripting/ScriptTemplates.h"

#include <UpdateService.h>

#include <array>

namespace {

// Entries of the MIME-type table allowed by default: single entries, and the
// whole "text/" block.
constexpr std::array<std::size_t, 18> kAllowedMimeEntries = {
    6, 20, 24, 77, 78, 93, 94, 98, 140, 141, 207, 211, 213, 220, 235, 243, 438, 439};
// The text block is inclusive at both ends: entries 352 through 405 are 405 - 352 + 1 = 54 letters
// set to "Y", on top of the 18 single entries.
constexpr std::size_t kFirstTextMime = 352;
constexpr std::size_t kLastTextMime = 405;

// Evaluated at compile time. Every entry first becomes "N", then the listed entries and the text
// block are overwritten with "Y". For example, entry 6 ends up "Y" and entry 7 stays "N". The
// extra element past kMimeTypeCount is never written and stays zero, so data() is a terminated
// string of exactly kMimeTypeCount letters.
constexpr auto kMimeAllowed = [] {
    std::array<wchar_t, kMimeTypeCount + 1> letters{};
    for (std::size_t entry = 0; entry < kMimeTypeCount; ++entry)
        letters[entry] = L'N';
    for (const std::size_t entry : kAllowedMimeEntries)
        letters[entry] = L'Y';
    for (std::size_t entry = kFirstTextMime; entry <= kLastTextMime; ++entry)
        letters[entry] = L'Y';
    return letters;
}();

// The maker's pages (the Help page's web-page commands); the string table
// holds the same addresses for a settings file that has none.
constexpr wchar_t kHomePage[] = L"https://www.zelk3.example/";
constexpr wchar_t kCompanySite[] = L"https://www.varnholt.example/";
constexpr wchar_t kSupportPage[] = L"https://www.zelk3.example/support/";

constexpr wchar_t kDoNotScanTypes[] =
    L"gz tar pak arj r?? a0? a1? z?? ha lha lzh u2c wav mp3 m3u mpeg avi mid midi ra s?m voc "
    L"xm mov jpg jpeg gif bmp dib pic tiff tif psp pcx cdr img psd raw tga exe com bin ovl dat "
    L"pdf txt png xls doc ra ppt wm? bz";

// Only the default text of "UA_CustomUserAgentString". Further down, "MaskUserAgent" defaults to
// off, so this text takes effect only once masking is switched on with the custom choice, which is
// the one "UA_" choice that defaults to on.
constexpr wchar_t kCustomUserAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; "
                                       L".NET CLR 1.1.4322; .NET CLR 2.0.50727; InfoPath.2)";

// Registered in this order. The first four entries give their text directly with the ScrambledText
// kind; the rest are built by the Bool, Text and Number helpers. The three bandwidth levels
// default to 0, which the bandwidth limiter turns into "no limit".
constexpr SETTING_DEFAULT kAppDefaults[] = {
    {L"UpdateServers", SETTING_DEFAULT::ScrambledText, 0, kBuiltinUpdateServers},
    {L"PLZeSrvr", SETTING_DEFAULT::ScrambledText, 0, kHomePage},
    {L"PLHomeSrvr", SETTING_DEFAULT::ScrambledText, 0, kCompanySite},
    {L"PLSupportSrvr", SETTING_DEFAULT::ScrambledText, 0, kSupportPage},
    BoolDefault(L"MinimizeToTray", true),
    BoolDefault(L"CloseToTray", false),
    BoolDefault(L"AlwaysShowTrayIcon", true),
    BoolDefault(L"SingleClickOpenTray", false),
    BoolDefault(L"ShowBalloonHelp", true),
    BoolDefault(L"AutoStartProject", true),
    BoolDefault(L"AutoSaveProject", false),
    BoolDefault(L"CombineQueues", true),
    BoolDefault(L"NoDisplayProcessed", false),
    BoolDefault(L"EnableMemoryLimit", false),
    TextDefault(L"Language", L""),
    NumberDefault(L"AutoSavePeriod", 10),
    NumberDefault(L"ConnectionType", 21),
    NumberDefault(L"MaxThreads", 10),
    NumberDefault(L"HighLimit", 0),
    NumberDefault(L"NormalLimit", 0),
    NumberDefault(L"LowLimit", 0),
    BoolDefault(L"UseAntispam", false),
    TextDefault(L"AntiSpamList", L"< default >\t10\t15\t0"),
    BoolDefault(L"UseBlacklistContains", true),
    TextDefault(L"BlackListContains", CBlackListFilter::kDefaultBlackList),
    BoolDefault(L"UseBlacklistNotContains", false),
    BoolDefault(L"NoDirectLinksSearch", true),
    BoolDefault(L"UseReplacement", false),
    TextDefault(L"DoNotScanTypes", kDoNotScanTypes),
    TextDefault(L"ScanOnlyTypes", CFileTypeFilter::kDefaultScanOnlyTypes),
    BoolDefault(L"IgnoreType", false),
    BoolDefault(L"ScanButExclude", true),
    BoolDefault(L"ScanOnlyType", false),
    BoolDefault(L"AllowDocumentsWOExt", true),
    NumberDefault(L"MaxScanDocumentSize", 500),
    BoolDefault(L"UseDocumentSizeLimit", true),
    TextDefault(L"MIMEAllowed", kMimeAllowed.data()),
    BoolDefault(L"AllowUnknownMIME", true),
    BoolDefault(L"EnableMIMEFilter", true),
    BoolDefault(L"ShowThreadMonitor", true),
    BoolDefault(L"CustomPTLimit", false),
    NumberDefault(L"NumParsingThreads", 50),
    BoolDefault(L"DLAlgoritm1", false),
    BoolDefault(L"DLAlgoritm2", true),
    NumberDefault(L"ThreadsPerDomain", 2),
    NumberDefault(L"DomainLevel", 0),
    BoolDefault(L"SeparateProxy", true),
    NumberDefault(L"DLTimeout", 60),
    NumberDefault(L"DLAttempts", 1),
    BoolDefault(L"MaskUserAgent", false),
    BoolDefault(L"UA_CustomUserAgent", true),
    BoolDefault(L"UA_PredefinedMask", false),
    BoolDefault(L"UA_RandomMask", false),
    NumberDefault(L"UA_PredefinedMaskIDX", 1),
    NumberDefault(L"UA_PredefinedMaskSIDX", 1),
    TextDefault(L"UA_CustomUserAgentString", kCustomUserAgent),
    BoolDefault(L"ProxyOnly", false),
    BoolDefault(L"UseProxyFile", false),
    BoolDefault(L"CustomProxy", false),
    BoolDefault(L"ProxyCache", true),
    BoolDefault(L"ProxyZelk", false),
    BoolDefault(L"ProxyAnonymous", false),
    BoolDefault(L"FastProxies", false),
    NumberDefault(L"ProxyTimeout", 5),
    BoolDefault(L"UseScheduler", false),
};

} // namespace

void RegisterAppDefaults()
{
    // Registered before the table, whose registration ends by making the
    // defaults current.
    theAppSettings.SetString(L"JScriptTemplates", DefaultScriptTemplates(), true);
    // The whole array goes in one call. Any setting the table names is then known with its default
    // before the saved file is laid over it.
    RegisterDefaults(theAppSettings, kAppDefaults);
}

std::wstring DefaultMimeAllowed()
{
    // Builds a new wstring from the terminated letters, so the answer has kMimeTypeCount
    // characters, with no trailing zero.
    return kMimeAllowed.data();
}
