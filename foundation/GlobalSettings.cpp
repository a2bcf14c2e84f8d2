#include "foundation/GlobalSettings.h"

// Keep these three together and in this order: the order of construction
// within one file is the order of definition.
CZelkSettings theTransientSettings;
CZelkSettings theAppSettings;
CZelkSettings theProjectSettings;

void SaveAppSettings()
{
    theAppSettings.SaveUserFile(kAppSettingsFileName);
}
