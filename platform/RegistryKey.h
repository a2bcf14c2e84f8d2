#pragma once
// One key of the registry stand-in: named values and sub keys, kept in memory.
// Key and value names compare without regard to case, as the system's
// registry does; a name keeps the spelling it was created with. Paths are
// key names joined by backslashes ("Software\Varnholt\Zelk 3"); an empty
// name inside a path (leading or doubled backslash) makes the path bad, a
// single trailing backslash is allowed.
//
// Not thread-safe: RegistryHive guards every tree under its lock.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The numbers are the system's REG_* type numbers.
enum class RegistryValueType : std::uint32_t
{
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ (kept unexpanded)
    Binary = 3,       // REG_BINARY
    Dword = 4,        // REG_DWORD
};

struct RegistryValue
{
    RegistryValueType type = RegistryValueType::String;
    std::wstring text;        // String, ExpandString
    std::uint32_t number = 0; // Dword
    std::string bytes;        // Binary

    static RegistryValue Text(std::wstring text, RegistryValueType type = RegistryValueType::String)
    {
        RegistryValue value;
        value.type = type;
        value.text = std::move(text);
        return value;
    }
    static RegistryValue Dword(std::uint32_t number)
    {
        RegistryValue value;
        value.type = RegistryValueType::Dword;
        value.number = number;
        return value;
    }
    static RegistryValue Binary(std::string bytes)
    {
        RegistryValue value;
        value.type = RegistryValueType::Binary;
        value.bytes = std::move(bytes);
        return value;
    }

    bool operator==(const RegistryValue&) const = default;
};

class RegistryKey
{
public:
    // Deeper paths are refused (the system's registry stops at 512 levels).
    static constexpr std::size_t kMaxDepth = 512;

    explicit RegistryKey(std::wstring name = {}) : m_name(std::move(name)) {}

    const std::wstring& Name() const { return m_name; }
    const std::vector<RegistryKey>& SubKeys() const { return m_subKeys; }
    const std::vector<std::pair<std::wstring, RegistryValue>>& Values() const { return m_values; }

    // The key at path below this one (this one for an empty path); null when
    // it is missing or the path is bad.
    const RegistryKey* Find(std::wstring_view path) const;
    // The key at path, created with its missing parents; null for a bad path.
    RegistryKey* Create(std::wstring_view path);
    // Removes the key at path with everything below it: ERROR_SUCCESS,
    // ERROR_FILE_NOT_FOUND, ERROR_BAD_PATHNAME, or ERROR_ACCESS_DENIED for
    // an empty path (a key cannot remove itself).
    long DeleteTree(std::wstring_view path);

    const RegistryValue* FindValue(std::wstring_view name) const;
    void SetValue(std::wstring_view name, RegistryValue value);

    // Levels of sub keys below this key (0 for none).
    std::size_t Depth() const;

    // Copies source's sub keys (depth first) and then its values into this
    // key; what exists under the same names is merged or replaced.
    void MergeFrom(const RegistryKey& source);

private:
    const RegistryKey* FindChild(std::wstring_view name) const;
    RegistryKey& ChildOrNew(std::wstring_view name);

    std::wstring m_name;
    std::vector<std::pair<std::wstring, RegistryValue>> m_values;
    std::vector<RegistryKey> m_subKeys;
};

// The key names of a path; false for a bad or too deep path.
bool SplitRegistryPath(std::wstring_view path, std::vector<std::wstring>& names);
