#pragma once
// The program's few values in the per-user key tree, and the window profile.
//
//   program key   "Software\Varnholt\Zelk 3": "FirstRun", "ResetSettings",
//                 "CGIFix", "CFMFix", "ShowBoostStat", ...
//   profile       "Software\Varnholt\WindowSettings\Zelk 3" and its sections
//                 ("Ribbon Style State", "Settings", ...): window layouts,
//                 the recent-project list, the ribbon theme
//
// Both live in the current user's key tree (foundation/RegistryAccess.h). A
// value that cannot be read counts as absent; a write that fails is dropped.
// UI thread.
#include <cstdint>
#include <optional>
#include <string>

inline constexpr wchar_t kProgramKey[] = L"Software\\Varnholt\\Zelk 3";
inline constexpr wchar_t kOldProgramKey[] = L"Software\\Ostrel\\Zelk 3";
inline constexpr wchar_t kWindowSettingsKey[] = L"Software\\Varnholt\\WindowSettings";
// The profile lives below the window settings in the key named after the
// application title.
inline constexpr wchar_t kProfileKey[] = L"Software\\Varnholt\\WindowSettings\\Zelk 3";

// A DWORD of the program key; false, value untouched, when absent.
bool ReadProgramDword(const std::wstring& name, std::uint32_t& value);
void WriteProgramDword(const std::wstring& name, std::uint32_t value);

// Unless "FirstRun" is set: copies the key tree of an earlier installation
// over the program key and deletes the old one when the copy succeeded.
void MigrateOldRegistryKey();

// The profile section of the recent-project list.
inline constexpr wchar_t kRecentSection[] = L"Recent File List";

// Deletes every saved window layout (the whole window-settings tree but the
// recent-project list).
void DeleteWindowSettings();

// A text of the profile, in a section (empty section: the profile key
// itself); nothing when absent.
std::optional<std::wstring> ReadProfileString(const std::wstring& section,
                                              const std::wstring& name);
void WriteProfileString(const std::wstring& section, const std::wstring& name,
                        const std::wstring& text);
std::optional<std::uint32_t> ReadProfileDword(const std::wstring& section,
                                              const std::wstring& name);
void WriteProfileDword(const std::wstring& section, const std::wstring& name, std::uint32_t value);
