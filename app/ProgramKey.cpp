#include "app/ProgramKey.h"

#include <map>
#include <utility>
#include <variant>

// Seam for the per-user key tree: a map from key path and value name to the
// value, for the run only. Replace the bodies below with the key-tree calls
// when it lands; the callers stay as they are.
namespace {

using Value = std::variant<std::uint32_t, std::wstring>;
using Tree = std::map<std::pair<std::wstring, std::wstring>, Value>;

Tree& Values()
{
    static Tree tree;
    return tree;
}

std::wstring SectionKey(const std::wstring& section)
{
    return section.empty() ? std::wstring(kProfileKey)
                           : std::wstring(kProfileKey) + L"\\" + section;
}

template <typename T>
std::optional<T> Read(const std::wstring& key, const std::wstring& name)
{
    const auto it = Values().find({key, name});
    if (it == Values().end() || !std::holds_alternative<T>(it->second))
        return std::nullopt;
    return std::get<T>(it->second);
}

// Every value below the key, the key's own values included.
void DeleteTree(const std::wstring& key)
{
    std::erase_if(Values(), [&](const auto& entry) {
        const std::wstring& path = entry.first.first;
        return path == key || path.starts_with(key + L"\\");
    });
}

} // namespace

bool ReadProgramDword(const std::wstring& name, std::uint32_t& value)
{
    const auto read = Read<std::uint32_t>(kProgramKey, name);
    if (read)
        value = *read;
    return read.has_value();
}

void WriteProgramDword(const std::wstring& name, std::uint32_t value)
{
    Values()[{kProgramKey, name}] = value;
}

void MigrateOldRegistryKey()
{
    std::uint32_t firstRun = 0;
    if (ReadProgramDword(L"FirstRun", firstRun) && firstRun != 0)
        return;
    // Seam: copy kOldProgramKey over kProgramKey and delete it once the copy
    // succeeded. Without the key tree there is no earlier installation's key.
}

void DeleteWindowSettings()
{
    DeleteTree(kWindowSettingsKey);
}

std::optional<std::wstring> ReadProfileString(const std::wstring& section,
                                              const std::wstring& name)
{
    return Read<std::wstring>(SectionKey(section), name);
}

void WriteProfileString(const std::wstring& section, const std::wstring& name,
                        const std::wstring& text)
{
    Values()[{SectionKey(section), name}] = text;
}

std::optional<std::uint32_t> ReadProfileDword(const std::wstring& section,
                                              const std::wstring& name)
{
    return Read<std::uint32_t>(SectionKey(section), name);
}

void WriteProfileDword(const std::wstring& section, const std::wstring& name,
                       std::uint32_t value)
{
    Values()[{SectionKey(section), name}] = value;
}
