#pragma once
// Shows one settings page alone in a dialog with OK, Cancel and Help. The
// page works on a copy of store; on OK (once the page accepted its values)
// only the keys it changed are written back into store, in one operation
// under the store's write lock, and afterOk runs while the page still
// stands, to read what the caller needs of it. Cancel leaves store as it
// was, whatever the page saved on the way.
//
// page: made by the caller with new and not yet created; the dialog owns it
// from here on. Null shows nothing. Returns IDOK (1) or IDCANCEL (2).
// UI thread; runs modally. Saving the settings file and applying the
// settings to the engine are the caller's steps.
#include <functional>

class CSettingsPropertyPage;
class CZelkSettings;
class wxWindow;

int RunSettingsPage(CSettingsPropertyPage* page, CZelkSettings& store, wxWindow* parent = nullptr,
                    const std::function<void(CSettingsPropertyPage&)>& afterOk = {});
