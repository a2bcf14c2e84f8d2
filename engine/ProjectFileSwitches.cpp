/*
 * Turns a project's start settings into queue-load switches: the whole queue is read, but local
 * files count as trusted only for a start address that trims to a local file, and pseudo-URLs only
 * for a people or search start.
 */
#include "engine/ProjectFileSwitches.h"

#include "engine/UrlSchemeClass.h"
#include "foundation/CZelkSettings.h"
#include "platform/Locale.h"

QueueLoadSwitches ProjectFileSwitches(const CZelkSettings& project)
{
    // The start the settings choose, in the order the project starts them.
    const bool people = project.GetBool(L"USAGeo") && project.GetBool(L"ScanEmail");
    const bool fromUrl = !people && project.GetBool(L"UseUrl");
    const bool fromSearch = !people && !fromUrl && project.GetBool(L"UseSearch");
    QueueLoadSwitches switches = QueueLoadSwitches::Whole();
    switches.localFilesTrusted =
        fromUrl && ClassOf(platform::Trim(project.GetString(L"InitialUrl"))) == SchemeClass::LocalFile;
    switches.pseudoUrlsTrusted = people || fromSearch;
    return switches;
}
