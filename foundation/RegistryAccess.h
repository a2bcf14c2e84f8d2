#pragma once
// The program's registry values and key trees, kept by RegistryHive: the
// current user's hive stands for HKEY_CURRENT_USER. A root is a hive and a
// key path inside it (empty: the hive itself); each function joins the root
// with its sub key. Value and key names compare without regard to case.
//
// Any thread may call. Nothing raises: failures are the false result (or a
// system error code for RegDeleteKeyTree), and reads leave their default in
// the out value.
#include <cstdint>
#include <string>

class RegistryHive;

struct RegRoot
{
    RegistryHive* hive = nullptr;
    std::wstring path;
};

// HKEY_CURRENT_USER.
RegRoot RegCurrentUser();

// Sets a REG_DWORD, creating the key. False for a null name or when the
// key cannot be made or the change saved.
bool RegWriteDword(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                   std::uint32_t value);
// value := defaultValue, then the stored REG_DWORD when there is one (true).
bool RegReadDword(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                  std::uint32_t& value, std::uint32_t defaultValue);
// Sets a REG_SZ, creating the key. False for a null text or name (no key is
// made then), or when the key cannot be made or the change saved.
bool RegWriteString(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                    const wchar_t* text);
// True with the text of a non-empty REG_SZ or REG_EXPAND_SZ (not expanded).
// Otherwise false, and text becomes defaultText when one is given, else
// stays as it was.
bool RegReadString(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                   std::wstring& text, const wchar_t* defaultText = nullptr);

// Removes the key with everything below it: ERROR_SUCCESS, or
// ERROR_FILE_NOT_FOUND for a missing key, ERROR_BAD_PATHNAME,
// ERROR_ACCESS_DENIED for the hive itself, ERROR_WRITE_FAULT.
long RegDeleteKeyTree(const RegRoot& root, const wchar_t* subKey);
// True when parentPath + '\' (unless it ends with one) + child exists;
// false for an empty parent path.
bool RegSubKeyExists(const RegRoot& root, const wchar_t* parentPath, const wchar_t* child);
// Copies the source key's sub keys (depth first) and values, with their
// types and whole data, into the target key, made as needed. False when the
// source is missing or the target cannot be made or saved. A target inside
// the source gets the source as it was before the copy.
bool RegCopyKeyTree(const RegRoot& source, const wchar_t* sourceSubKey, const RegRoot& target,
                    const wchar_t* targetSubKey);

// The same under the current user's hive.
bool RegWriteUserDword(const wchar_t* subKey, const wchar_t* name, std::uint32_t value);
bool RegReadUserDword(const wchar_t* subKey, const wchar_t* name, std::uint32_t& value,
                      std::uint32_t defaultValue);
bool RegWriteUserString(const wchar_t* subKey, const wchar_t* name, const wchar_t* text);
bool RegReadUserString(const wchar_t* subKey, const wchar_t* name, std::wstring& text,
                       const wchar_t* defaultText = nullptr);
