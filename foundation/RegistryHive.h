#pragma once
// The registry stand-in: a key tree kept in one XML file (RegistryXml.h).
// The file is read once, when the hive is made, and every change is written
// through at once (atomically, the file private 0600 in a private folder).
// A change that cannot be written is not kept, so memory and file agree.
// A missing file gives an empty tree. A file that exists but cannot be read
// in full is moved aside ("registry.xml.damaged", replacing an older one)
// before anything is written, and the tree keeps what could be read of it.
//
// Any thread may call; one process-wide lock guards every hive. Reads
// return copies.
#include "platform/RegistryKey.h"

#include <optional>
#include <string>
#include <string_view>

class RegistryHive
{
public:
    // A hive kept in filePath; with an empty path it holds nothing and every
    // change fails (the hive "cannot be opened").
    explicit RegistryHive(std::wstring filePath);
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    // The current user's hive: CurrentUserFilePath(), read at first use.
    static RegistryHive& CurrentUser();
    // UserConfigFolder() + "Zelk3/registry.xml"; empty when there is no
    // config folder.
    static std::wstring CurrentUserFilePath();
    // Lets a test stand another hive in for the current user's (null puts
    // the real one back); returns the one replaced.
    static RegistryHive* ReplaceCurrentUser(RegistryHive* hive);

    // Where the damaged file found at start was moved; empty when the file
    // was sound or missing.
    const std::wstring& SetAsidePath() const { return m_setAsidePath; }

    std::optional<RegistryValue> ReadValue(std::wstring_view keyPath, std::wstring_view name) const;
    bool KeyExists(std::wstring_view keyPath) const;
    // A copy of the key with everything below it; nullopt when missing.
    std::optional<RegistryKey> CopyKey(std::wstring_view keyPath) const;

    // Each creates the key and its parents as needed. False for a bad path,
    // a tree that would nest deeper than RegistryKey::kMaxDepth, or when the
    // file cannot be written.
    bool CreateKey(std::wstring_view keyPath);
    bool WriteValue(std::wstring_view keyPath, std::wstring_view name, RegistryValue value);
    bool MergeKey(std::wstring_view keyPath, const RegistryKey& source);
    // RegistryKey::DeleteTree's codes, or ERROR_WRITE_FAULT.
    long DeleteKey(std::wstring_view keyPath);

private:
    // Saves next and, when that worked, makes it the hive's tree.
    bool Commit(RegistryKey next);

    const std::wstring m_filePath;
    std::wstring m_setAsidePath;
    bool m_keepFile = false; // damaged and could not be moved aside
    RegistryKey m_root;
};
