/*
 * Registers the default value of every application setting in four groups. Each goes through a
 * thin wrapper that passes true as the last argument of the theAppSettings setter. The defaults
 * are then copied into the current values. The file also builds the default "MIMEAllowed" letter
 * string and applies two one-time additions to "ScanOnlyTypes". Each addition is guarded by a flag
 * in the program key, so it runs once per user.
 */
#include "app/AppSettingsDefaults.h"

#include "app/ProgramKey.h"
#include "foundation/GlobalSettings.h"

#include <array>

namespace {

// Length of the "MIMEAllowed" string: one letter per table entry, indices 0 through 447.
constexpr std::size_t kMimeTypeCount = 448;

// Entries of the MIME-type table allowed by default: single entries, and the
// whole "text/" block.
constexpr std::array<std::size_t, 18> kAllowedMimeEntries = {
    6, 20, 24, 77, 78, 93, 94, 98, 140, 141, 207, 211, 213, 220, 235, 243, 438, 439};
constexpr std::size_t kFirstTextMime = 352;
constexpr std::size_t kLastTextMime = 405;

// The start-up update's servers until it stores its own list; each ends
// with a line break.
constexpr wchar_t kUpdateServers[] = L"https://update1.zelk3.example/\n"
                                     L"https://update2.zelk3.example/\n"
                                     L"https://update3.zelk3.example/\n"
                                     L"https://update4.zelk3.example/\n";

// Entries end with "\r\n", unlike the "\n" line ends of kUpdateServers.
constexpr wchar_t kBlackListContains[] = L"*&file=*\r\n"
                                         L"http://www.spam-trap.example/*\r\n"
                                         L"http://www.link-farm.example/*\r\n"
                                         L"*logout*\r\n"
                                         L"*logoff*\r\n"
                                         L"*spampoison*\r\n";

// A single string of space-separated extensions; some entries hold '?' characters.
constexpr wchar_t kDoNotScanTypes[] =
    L"gz tar pak arj r?? a0? a1? z?? ha lha lzh u2c wav mp3 m3u mpeg avi mid midi ra s?m voc "
    L"xm mov jpg jpeg gif bmp dib pic tiff tif psp pcx cdr img psd raw tga exe com bin ovl dat "
    L"pdf txt png xls doc ra ppt wm? bz";

constexpr wchar_t kCustomUserAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; "
                                       L".NET CLR 1.1.4322; .NET CLR 2.0.50727; InfoPath.2)";

void Bool(const wchar_t* name, bool value)
{
    theAppSettings.SetBool(name, value, true);
}

void Number(const wchar_t* name, int value)
{
    theAppSettings.SetNumber(name, value, true);
}

void Text(const wchar_t* name, std::wstring_view value)
{
    theAppSettings.SetString(name, value, true);
}

void RegisterInterfaceDefaults()
{
    // The only default here stored through SetScrambledString rather than the Bool, Number and
    // Text wrappers.
    theAppSettings.SetScrambledString(L"UpdateServers", kUpdateServers, true);
    Bool(L"MinimizeToTray", true);
    Bool(L"CloseToTray", false);
    Bool(L"AlwaysShowTrayIcon", true);
    Bool(L"SingleClickOpenTray", false);
    Bool(L"ShowBalloonHelp", true);
    Bool(L"AutoStartProject", true);
    Bool(L"AutoSaveProject", false);
    Bool(L"CombineQueues", true);
    Bool(L"NoDisplayProcessed", false);
    Bool(L"EnableMemoryLimit", false);
    Text(L"Language", L"");
    Number(L"AutoSavePeriod", 10);
    Number(L"ConnectionType", 21);
    Number(L"MaxThreads", 10);
    // Levels of the bandwidth presets. A 0 leaves a preset unset, and SetBandwidthLimit answers
    // that by opening the network preferences.
    Number(L"HighLimit", 0);
    Number(L"NormalLimit", 0);
    Number(L"LowLimit", 0);
}

void RegisterFilterDefaults()
{
    Bool(L"UseAntispam", false);
    // One tab-separated record, stored as a single string.
    Text(L"AntiSpamList", L"< default >\t10\t15\t0");
    Bool(L"UseBlacklistContains", true);
    Text(L"BlackListContains", kBlackListContains);
    Bool(L"UseBlacklistNotContains", false);
    Bool(L"NoDirectLinksSearch", true);
    Bool(L"UseReplacement", false);
    Text(L"DoNotScanTypes", kDoNotScanTypes);
    // Already holds "cgi" and "cfm", so with fresh defaults ApplyScanOnlyTypesFixes appends
    // nothing and only sets its flags.
    Text(L"ScanOnlyTypes", L"htm? php php3 asp aspx txt pl text xml swf cgi cfm");
    Bool(L"IgnoreType", false);
    Bool(L"ScanButExclude", true);
    Bool(L"ScanOnlyType", false);
    Bool(L"AllowDocumentsWOExt", true);
    Number(L"MaxScanDocumentSize", 500);
    Bool(L"UseDocumentSizeLimit", true);
    // Built at call time by DefaultMimeAllowed: 448 letters.
    Text(L"MIMEAllowed", DefaultMimeAllowed());
    Bool(L"AllowUnknownMIME", true);
    Bool(L"EnableMIMEFilter", true);
}

void RegisterDownloadDefaults()
{
    Bool(L"ShowThreadMonitor", true);
    Bool(L"CustomPTLimit", false);
    Number(L"NumParsingThreads", 50);
    Bool(L"DLAlgoritm1", false);
    // Of the two download algorithm switches only the second is on by default.
    Bool(L"DLAlgoritm2", true);
    Number(L"ThreadsPerDomain", 2);
    Number(L"DomainLevel", 0);
    Bool(L"SeparateProxy", true);
    Number(L"DLTimeout", 60);
    Number(L"DLAttempts", 1);
    Bool(L"MaskUserAgent", false);
    // Of the three user-agent modes, only the custom string below is on by default.
    Bool(L"UA_CustomUserAgent", true);
    Bool(L"UA_PredefinedMask", false);
    Bool(L"UA_RandomMask", false);
    Number(L"UA_PredefinedMaskIDX", 1);
    Number(L"UA_PredefinedMaskSIDX", 1);
    Text(L"UA_CustomUserAgentString", kCustomUserAgent);
}

void RegisterProxyDefaults()
{
    Bool(L"ProxyOnly", false);
    Bool(L"UseProxyFile", false);
    Bool(L"CustomProxy", false);
    Bool(L"ProxyCache", true);
    Bool(L"ProxyZelk", false);
    Bool(L"ProxyAnonymous", false);
    Bool(L"FastProxies", false);
    Number(L"ProxyTimeout", 5);
    Bool(L"UseScheduler", false);
}

// Adds the extension to "ScanOnlyTypes" once, guarded by its flag.
void FixScanOnlyTypes(const wchar_t* flag, std::wstring_view extension)
{
    std::uint32_t done = 0;
    // done starts at 0, so a flag that cannot be read counts as not done, the same as a stored 0.
    if (ReadProgramDword(flag, done) && done != 0)
        return;
    std::wstring types = theAppSettings.GetString(L"ScanOnlyTypes");
    if (AddScanOnlyType(types, extension))
        theAppSettings.SetString(L"ScanOnlyTypes", types);
    // The flag is written even when nothing was appended, so the extension is never tried again.
    WriteProgramDword(flag, 1);
}

} // namespace

void RegisterAppDefaults()
{
    RegisterInterfaceDefaults();
    RegisterFilterDefaults();
    RegisterDownloadDefaults();
    RegisterProxyDefaults();
    // Runs after all four groups, so the copy holds every default registered above.
    theAppSettings.ResetToDefaults();
}

std::wstring DefaultMimeAllowed()
{
    std::wstring letters(kMimeTypeCount, L'N');
    for (const std::size_t entry : kAllowedMimeEntries)
        letters[entry] = L'Y';
    // The range is inclusive: 352..405 is 54 entries. None of the 18 single entries fall inside
    // it, so the string holds 72 'Y' letters.
    for (std::size_t entry = kFirstTextMime; entry <= kLastTextMime; ++entry)
        letters[entry] = L'Y';
    return letters;
}

bool AddScanOnlyType(std::wstring& types, std::wstring_view extension)
{
    // A plain substring search. Example: "htm? php" with "cgi" becomes "htm? php cgi". An empty
    // types string becomes " cgi", with a leading space.
    if (types.find(extension) != std::wstring::npos)
        return false;
    types += L' ';
    types += extension;
    return true;
}

void ApplyScanOnlyTypesFixes()
{
    // Each fix has its own flag, so one can run while the other is already done.
    FixScanOnlyTypes(L"CGIFix", L"cgi");
    FixScanOnlyTypes(L"CFMFix", L"cfm");
}
