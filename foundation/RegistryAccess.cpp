/*
 * Joins a root's key path with a sub key and hands the work to the root's RegistryHive. Null
 * hives, names and texts are checked first, so none of them reaches the hive. Reads fetch a copy
 * of the value and compare its stored type. Copies take a snapshot of the source with CopyKey and
 * merge it into the target. The user forms go through RegCurrentUser on every call, so a hive put
 * in by ReplaceCurrentUser applies to them too.
 */
#include "foundation/RegistryAccess.h"

#include "foundation/RegistryHive.h"
#include "platform/Types.h"

namespace {

// A null or empty sub key gives the root path alone. A backslash goes between only when the root
// path is non-empty and lacks one, so "Software" and "App" give "Software\App", and an empty root
// gives "App".
std::wstring Join(const RegRoot& root, const wchar_t* subKey)
{
    std::wstring path = root.path;
    if (subKey && *subKey) {
        if (!path.empty() && path.back() != L'\\')
            path.push_back(L'\\');
        path += subKey;
    }
    return path;
}

bool Write(const RegRoot& root, const wchar_t* subKey, const wchar_t* name, RegistryValue value)
{
    return root.hive && name && root.hive->WriteValue(Join(root, subKey), name, std::move(value));
}

std::optional<RegistryValue> Read(const RegRoot& root, const wchar_t* subKey, const wchar_t* name)
{
    if (!root.hive || !name)
        return std::nullopt;
    return root.hive->ReadValue(Join(root, subKey), name);
}

} // namespace

RegRoot RegCurrentUser()
{
    return {&RegistryHive::CurrentUser(), {}};
}

bool RegWriteDword(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                   std::uint32_t value)
{
    return Write(root, subKey, name, RegistryValue::Dword(value));
}

bool RegReadDword(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                  std::uint32_t& value, std::uint32_t defaultValue)
{
    // A null name returns before value is set, so only in that case does value keep what it held.
    if (!name)
        return false;
    value = defaultValue;
    const std::optional<RegistryValue> stored = Read(root, subKey, name);
    // A value stored under another type counts as absent, leaving the default in value.
    if (!stored || stored->type != RegistryValueType::Dword)
        return false;
    value = stored->number;
    return true;
}

bool RegWriteString(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                    const wchar_t* text)
{
    return text && Write(root, subKey, name, RegistryValue::Text(text));
}

bool RegReadString(const RegRoot& root, const wchar_t* subKey, const wchar_t* name,
                   std::wstring& text, const wchar_t* defaultText)
{
    if (!name)
        return false;
    const std::optional<RegistryValue> stored = Read(root, subKey, name);
    const bool isText = stored && (stored->type == RegistryValueType::String ||
                                   stored->type == RegistryValueType::ExpandString);
    // An empty stored text is treated like a missing value.
    if (isText && !stored->text.empty()) {
        text = stored->text;
        return true;
    }
    if (defaultText)
        text = defaultText;
    return false;
}

long RegDeleteKeyTree(const RegRoot& root, const wchar_t* subKey)
{
    if (!root.hive)
        return ERROR_FILE_NOT_FOUND;
    return root.hive->DeleteKey(Join(root, subKey));
}

bool RegSubKeyExists(const RegRoot& root, const wchar_t* parentPath, const wchar_t* child)
{
    if (!root.hive || !parentPath || !*parentPath)
        return false;
    std::wstring path = parentPath;
    // path is known to be non-empty here, so back() is valid.
    if (path.back() != L'\\')
        path.push_back(L'\\');
    if (child)
        path += child;
    return root.hive->KeyExists(Join(root, path.c_str()));
}

bool RegCopyKeyTree(const RegRoot& source, const wchar_t* sourceSubKey, const RegRoot& target,
                    const wchar_t* targetSubKey)
{
    if (!source.hive || !target.hive)
        return false;
    // The copy is complete before the target is touched, which is why a target inside the source
    // receives the source as it was.
    const std::optional<RegistryKey> tree = source.hive->CopyKey(Join(source, sourceSubKey));
    return tree && target.hive->MergeKey(Join(target, targetSubKey), *tree);
}

bool RegWriteUserDword(const wchar_t* subKey, const wchar_t* name, std::uint32_t value)
{
    return RegWriteDword(RegCurrentUser(), subKey, name, value);
}

bool RegReadUserDword(const wchar_t* subKey, const wchar_t* name, std::uint32_t& value,
                      std::uint32_t defaultValue)
{
    return RegReadDword(RegCurrentUser(), subKey, name, value, defaultValue);
}

bool RegWriteUserString(const wchar_t* subKey, const wchar_t* name, const wchar_t* text)
{
    return RegWriteString(RegCurrentUser(), subKey, name, text);
}

bool RegReadUserString(const wchar_t* subKey, const wchar_t* name, std::wstring& text,
                       const wchar_t* defaultText)
{
    return RegReadString(RegCurrentUser(), subKey, name, text, defaultText);
}
