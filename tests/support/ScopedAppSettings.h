#pragma once
// Empties theAppSettings for a test and again when the test ends, so values a
// test sets never reach another.
#include "foundation/GlobalSettings.h"

class ScopedAppSettings
{
public:
    ScopedAppSettings() { theAppSettings.Clear(); }
    ~ScopedAppSettings() { theAppSettings.Clear(); }
    ScopedAppSettings(const ScopedAppSettings&) = delete;
    ScopedAppSettings& operator=(const ScopedAppSettings&) = delete;
};
