/*
 * Reads and writes the program key's DWORDs and the profile's sections, building each section's
 * key path below the profile key. It also moves an earlier installation's tree and clears the
 * window layouts.
 */
#include "app/ProgramKey.h"

#include "foundation/RegistryAccess.h"
#include "foundation/RegistryHive.h"

namespace {

std::wstring SectionKey(const std::wstring& section)
{
    return section.empty() ? std::wstring(kProfileKey)
                           : std::wstring(kProfileKey) + L"\\" + section;
}

} // namespace

bool ReadProgramDword(const std::wstring& name, std::uint32_t& value)
{
    // The value doubles as the default, so on failure it keeps whatever the caller put there.
    return RegReadUserDword(kProgramKey, name.c_str(), value, value);
}

void WriteProgramDword(const std::wstring& name, std::uint32_t value)
{
    RegWriteUserDword(kProgramKey, name.c_str(), value);
}

void MigrateOldRegistryKey()
{
    std::uint32_t firstRun = 0;
    // Migration is skipped once FirstRun is nonzero, or when the old tree has no program subkey;
    // the old tree is deleted only after a successful copy.
    if (ReadProgramDword(L"FirstRun", firstRun) && firstRun != 0)
        return;
    const RegRoot user = RegCurrentUser();
    if (!RegSubKeyExists(user, L"Software\\Ostrel", L"Zelk 3"))
        return;
    if (RegCopyKeyTree(user, kOldProgramKey, user, kProgramKey))
        RegDeleteKeyTree(user, kOldProgramKey);
}

void DeleteWindowSettings()
{
    // The recent-project list lives in the profile too, and is no layout.
    RegistryHive& hive = RegistryHive::CurrentUser();
    const std::wstring recentKey = SectionKey(kRecentSection);
    // The recent list is copied before the whole window-settings tree is deleted, then merged
    // back; if it did not exist, nothing is restored.
    const std::optional<RegistryKey> recent = hive.CopyKey(recentKey);
    RegDeleteKeyTree(RegCurrentUser(), kWindowSettingsKey);
    if (recent)
        hive.MergeKey(recentKey, *recent);
}

std::optional<std::wstring> ReadProfileString(const std::wstring& section, const std::wstring& name)
{
    std::wstring text;
    if (!RegReadUserString(SectionKey(section).c_str(), name.c_str(), text))
        return std::nullopt;
    return text;
}

void WriteProfileString(const std::wstring& section, const std::wstring& name,
                        const std::wstring& text)
{
    RegWriteUserString(SectionKey(section).c_str(), name.c_str(), text.c_str());
}

std::optional<std::uint32_t> ReadProfileDword(const std::wstring& section, const std::wstring& name)
{
    std::uint32_t value = 0;
    // A default of 0 is passed, but a failed read still gives nullopt.
    if (!RegReadUserDword(SectionKey(section).c_str(), name.c_str(), value, 0))
        return std::nullopt;
    return value;
}

void WriteProfileDword(const std::wstring& section, const std::wstring& name, std::uint32_t value)
{
    RegWriteUserDword(SectionKey(section).c_str(), name.c_str(), value);
}
