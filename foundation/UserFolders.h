#pragma once
// The per-user folders, on XDG: local application data is $XDG_DATA_HOME
// (default ~/.local/share); the program's data folder is "Zelk3/" inside it.
// Every folder the program makes for its data is private (0700) and every
// file it writes there is private (0600).
#include <string>

// "$XDG_DATA_HOME/" with a trailing '/', created when missing; empty when it
// cannot be found or made.
std::wstring LocalAppDataFolder();
// The user's documents folder (xdg-user-dirs' DOCUMENTS entry, else
// ~/Documents), with a trailing '/'; empty when it cannot be found or made.
std::wstring DocumentsFolder();
// $XDG_CONFIG_HOME/ when it is absolute, else ~/.config/, with a trailing
// '/'; not created. Empty when neither can be found.
std::wstring UserConfigFolder();
// LocalAppDataFolder() + "Zelk3/", created private when missing.
std::wstring UserDataFolder();

// Creates folder and its missing parents, the new ones with mode 0700.
// True when the folder exists afterwards.
bool CreatePrivateFolder(const std::wstring& folder);
// The same, telling why it failed: 0 when the folder exists afterwards, else
// an errno value (ENOTDIR when a part of the path exists as a file).
int CreatePrivateFolderTree(const std::wstring& folder);

// A file or folder name made from data: refused when it is empty, holds a
// separator, a NUL or is "." or "..".
bool IsSafeFileName(const std::wstring& name);
// True when path, resolved lexically, lies inside folder.
bool IsPathInside(const std::wstring& folder, const std::wstring& path);
