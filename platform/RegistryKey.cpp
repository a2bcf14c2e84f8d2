/*
 * Keeps a tree of keys, each holding a vector of named values and a vector of child keys, and
 * resolves backslash paths against it. Every path operation first splits the path with
 * SplitRegistryPath and then walks the child vectors with a case-insensitive linear search. Create
 * adds missing children on the way, DeleteTree erases one child with its whole subtree, and
 * MergeFrom walks a second tree recursively. Children live by value in a vector, so adding or
 * erasing a sibling may move keys and invalidate pointers that Find or Create returned earlier.
 */
#include "platform/RegistryKey.h"

#include "platform/Locale.h"
#include "platform/Types.h"

#include <algorithm>

bool SplitRegistryPath(std::wstring_view path, std::vector<std::wstring>& names)
{
    names.clear();
    // Only one trailing backslash is dropped. "A\" gives {"A"}, but "A\\" leaves "A\" and then an
    // empty last name, so the path fails.
    if (!path.empty() && path.back() == L'\\')
        path.remove_suffix(1);
    if (path.empty())
        return true;
    for (;;) {
        const std::size_t end = path.find(L'\\');
        const std::wstring_view name = path.substr(0, end);
        // The depth test comes before the push, so at most kMaxDepth names are kept. A leading or
        // doubled backslash yields an empty name here.
        if (name.empty() || names.size() == RegistryKey::kMaxDepth)
            return false;
        names.emplace_back(name);
        if (end == std::wstring_view::npos)
            return true;
        path.remove_prefix(end + 1);
    }
}

const RegistryKey* RegistryKey::FindChild(std::wstring_view name) const
{
    for (const RegistryKey& key : m_subKeys)
        if (platform::EqualsNoCase(key.m_name, name))
            return &key;
    return nullptr;
}

RegistryKey& RegistryKey::ChildOrNew(std::wstring_view name)
{
    if (const RegistryKey* found = FindChild(name))
        return const_cast<RegistryKey&>(*found);
    return m_subKeys.emplace_back(std::wstring(name));
}

const RegistryKey* RegistryKey::Find(std::wstring_view path) const
{
    std::vector<std::wstring> names;
    if (!SplitRegistryPath(path, names))
        return nullptr;
    const RegistryKey* key = this;
    for (const std::wstring& name : names)
        if (!(key = key->FindChild(name)))
            return nullptr;
    return key;
}

RegistryKey* RegistryKey::Create(std::wstring_view path)
{
    std::vector<std::wstring> names;
    if (!SplitRegistryPath(path, names))
        return nullptr;
    RegistryKey* key = this;
    for (const std::wstring& name : names)
        key = &key->ChildOrNew(name);
    return key;
}

long RegistryKey::DeleteTree(std::wstring_view path)
{
    std::vector<std::wstring> names;
    if (!SplitRegistryPath(path, names))
        return ERROR_BAD_PATHNAME;
    if (names.empty())
        return ERROR_ACCESS_DENIED;
    RegistryKey* parent = this;
    // Walks every name but the last, and a missing key on the way leaves parent null. For "A\B",
    // parent becomes child A and B is erased from it.
    for (std::size_t i = 0; parent && i + 1 < names.size(); ++i)
        parent = const_cast<RegistryKey*>(parent->FindChild(names[i]));
    if (!parent)
        return ERROR_FILE_NOT_FOUND;
    auto& keys = parent->m_subKeys;
    auto it = std::find_if(keys.begin(), keys.end(), [&](const RegistryKey& key) {
        return platform::EqualsNoCase(key.m_name, names.back());
    });
    if (it == keys.end())
        return ERROR_FILE_NOT_FOUND;
    keys.erase(it);
    return ERROR_SUCCESS;
}

const RegistryValue* RegistryKey::FindValue(std::wstring_view name) const
{
    for (const auto& [valueName, value] : m_values)
        if (platform::EqualsNoCase(valueName, name))
            return &value;
    return nullptr;
}

void RegistryKey::SetValue(std::wstring_view name, RegistryValue value)
{
    if (const RegistryValue* found = FindValue(name))
        const_cast<RegistryValue&>(*found) = std::move(value);
    else
        m_values.emplace_back(std::wstring(name), std::move(value));
}

std::size_t RegistryKey::Depth() const
{
    std::size_t depth = 0;
    for (const RegistryKey& sub : m_subKeys)
        depth = std::max(depth, sub.Depth() + 1);
    return depth;
}

void RegistryKey::MergeFrom(const RegistryKey& source)
{
    for (const RegistryKey& sub : source.m_subKeys)
        ChildOrNew(sub.m_name).MergeFrom(sub);
    for (const auto& [name, value] : source.m_values)
        SetValue(name, value);
}
