#pragma once
// What the update server's settings file adds to the user's settings: the
// server's ignore and block list lines the user's lists lack, its link-filter
// substrings, pre-processing rules and script templates. UI thread (the
// start-up update); writes theAppSettings' current values, saved later.
#include <string>
#include <string_view>

// own with every line of server it does not hold as a whole line appended,
// each after a line break; line breaks trimmed from both ends. Empty and
// repeated server lines are skipped; a CR ending a line does not count.
// An empty server text leaves own as it is.
std::wstring MergeWholeLines(std::wstring_view own, std::wstring_view server);

// Merges the server's settings document (UTF-8) into theAppSettings: the
// lines of "IgnoreDomains" and "BlockDomains", "PreloadedLinkFilter" and
// "JScriptTemplates" as the server has them, its "SpamTrapSettings" as
// "SpamTrapSettingsServer" and then into the user's rules. False, nothing
// changed, when the document cannot be read.
bool MergeServerSettings(std::string_view xml);
