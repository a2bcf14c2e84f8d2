#pragma once
// The queue's second link test: admits or refuses a found link by the file
// extension of its URL's last path segment. Normally "DoNotScanTypes" names
// the types to refuse; in scan-only mode ("ScanOnlyType") "ScanOnlyTypes"
// names the only types to admit, and a path without extension passes while
// "AllowDocumentsWOExt" is on. Types are masks ("htm?", "r??") matched as
// "*." + type without regard to case. "IgnoreType" lets everything through;
// so does a URL whose path cannot be read.
//
// Threads: asked by every thread that adds links, reloaded on the core's
// thread; the settings are swapped in as a whole.
#include "engine/ZK_JOB.h"
#include "filters/SettingsSnapshot.h"
#include "foundation/WildcardMaskList.h"

class CFileTypeFilter
{
public:
    // The registered default of "ScanOnlyTypes". "htm" is listed as well as
    // "htm?": the mask needs a fourth letter, so without it scan-only mode
    // would refuse every ".htm" page.
    static constexpr wchar_t kDefaultScanOnlyTypes[] =
        L"htm htm? php php3 asp aspx txt pl text xml swf cgi cfm";

    CFileTypeFilter() = default;
    CFileTypeFilter(const CFileTypeFilter&) = delete;
    CFileTypeFilter& operator=(const CFileTypeFilter&) = delete;

    void LoadSettings();
    bool AcceptJob(const ZK_JOB& job) const;

private:
    struct Types
    {
        bool on = false;
        bool scanOnly = false;
        bool allowWithoutExtension = false;
        WildcardMaskList patterns; // "*." + type
    };

    SettingsSnapshot<Types> m_types;
};
