#pragma once
// Where a settings store keeps the values of its secret keys instead of its
// files. A written file holds an empty value and, beside it, "<key>Ref" with
// the id the secret is kept under; reading such a file asks the keeper back.
// A file from before holds the value itself: it is read as it is and moves
// into the keeper with the next write.
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SettingsSecretKeeper
{
    std::vector<std::wstring> keys;
    // Keeps value under id; false when there is nowhere to keep it, and the
    // file then carries no value at all.
    std::function<bool(const std::string& id, const std::wstring& value)> store;
    // The value kept under id, if there is one.
    std::function<std::optional<std::wstring>(const std::string& id)> find;
};

// The name of the item that holds a secret key's id in a file.
inline std::wstring SecretRefName(const std::wstring& key)
{
    return key + L"Ref";
}
