/*
 * Keeps named settings of three types in two lists, current values and defaults, guarded by a
 * reader-writer lock, and saves and loads them as settings XML. Getters take the shared lock and
 * search m_current through FindPosition; setters take the exclusive lock and go through SetItem,
 * which does no locking itself. Saving copies the list out under the lock, then replaces the
 * values of keys the keeper names with reference items through WithSecretsKept; loading undoes
 * this in ResolveSecrets before ReadItems merges the items. A separate mutex guards the keeper and
 * the id cache.
 */
#include "foundation/CZelkSettings.h"

#include "foundation/Base64.h"
#include "foundation/Checksums.h"
#include "foundation/SettingsXml.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"
#include "platform/Locale.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <random>

namespace {

// The scrambling key. Scrambled values in saved files read back only under
// the key that wrote them: never change it.
constexpr char kScrambleKey[8] = {'Z', 'k', '3', 'q', '7', 'T', 'm', 'W'};
constexpr std::size_t kScrambleLineLength = 76;

// Names are compared after trimming, so " Port " and "Port" are the same setting.
std::wstring_view TrimmedName(std::wstring_view name)
{
    while (!name.empty() && platform::IsSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && platform::IsSpace(name.back()))
        name.remove_suffix(1);
    return name;
}

// A fresh state on each call makes the transform its own inverse, so ScrambleText and
// UnscrambleText share it.
void Rc4WithKey(std::string& bytes)
{
    Rc4State state;
    Rc4Init(kScrambleKey, sizeof kScrambleKey, state);
    Rc4Crypt(bytes.data(), bytes.size(), state);
}

// Copies the one value field that from's type makes meaningful, as the
// setter of that type would.
void AssignValueOfType(ZK_INTERNAL_SETTINGS& item, const ZK_INTERNAL_SETTINGS& from)
{
    // TypeText and any other type value land in textValue.
    switch (from.type) {
    case ZK_INTERNAL_SETTINGS::TypeBool:
        item.boolValue = from.boolValue;
        break;
    case ZK_INTERNAL_SETTINGS::TypeNumber:
        item.numberValue = from.numberValue;
        break;
    default:
        item.textValue = from.textValue;
    }
}

bool SameValue(const ZK_INTERNAL_SETTINGS& a, const ZK_INTERNAL_SETTINGS& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case ZK_INTERNAL_SETTINGS::TypeBool:
        return a.boolValue == b.boolValue;
    case ZK_INTERNAL_SETTINGS::TypeNumber:
        return a.numberValue == b.numberValue;
    default:
        return a.textValue == b.textValue;
    }
}

} // namespace

// A linear search that returns the first match; a name that is empty after trimming never matches.
// It does no locking, so callers hold m_lock or own the list.
std::optional<std::size_t> CZelkSettings::FindPosition(std::wstring_view name, const ItemList& list)
{
    name = TrimmedName(name);
    if (name.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return i;
    return std::nullopt;
}

const ZK_INTERNAL_SETTINGS* CZelkSettings::FindItemInList(std::wstring_view name,
                                                          const ItemList& list)
{
    const std::optional<std::size_t> position = FindPosition(name, list);
    return position ? &list[*position] : nullptr;
}

std::optional<ZK_INTERNAL_SETTINGS> CZelkSettings::FindItem(std::wstring_view name) const
{
    std::shared_lock lock(m_lock);
    if (const ZK_INTERNAL_SETTINGS* item = FindItemInList(name, m_current))
        return *item;
    return std::nullopt;
}

int CZelkSettings::GetNumber(std::wstring_view name) const
{
    std::shared_lock lock(m_lock);
    const ZK_INTERNAL_SETTINGS* item = FindItemInList(name, m_current);
    // A missing item reads as 0, false or empty text. The type is not checked, so reading a text
    // setting as a number returns whatever its numberValue field holds.
    return item ? item->numberValue : 0;
}

bool CZelkSettings::GetBool(std::wstring_view name) const
{
    std::shared_lock lock(m_lock);
    const ZK_INTERNAL_SETTINGS* item = FindItemInList(name, m_current);
    return item && item->boolValue;
}

std::wstring CZelkSettings::GetString(std::wstring_view name) const
{
    std::shared_lock lock(m_lock);
    const ZK_INTERNAL_SETTINGS* item = FindItemInList(name, m_current);
    return item ? item->textValue : std::wstring();
}

std::wstring CZelkSettings::GetValueText(std::wstring_view name) const
{
    std::shared_lock lock(m_lock);
    const ZK_INTERNAL_SETTINGS* item = FindItemInList(name, m_current);
    if (!item)
        return {};
    switch (item->type) {
    case ZK_INTERNAL_SETTINGS::TypeNumber:
        return std::to_wstring(item->numberValue);
    case ZK_INTERNAL_SETTINGS::TypeBool:
        return item->boolValue ? L"True" : L"False";
    default:
        return item->textValue;
    }
}

std::wstring CZelkSettings::GetScrambledString(std::wstring_view name) const
{
    // GetString takes and releases the lock itself, and unscrambling runs after that.
    std::wstring text = GetString(name);
    UnscrambleText(text);
    return text;
}

template <typename Assign>
void CZelkSettings::SetItem(std::wstring_view name, int type, bool toDefaults, const Assign& assign)
{
    name = TrimmedName(name);
    if (name.empty())
        return;
    ZK_INTERNAL_SETTINGS* item = nullptr;
    // An item already in m_current is updated there even with toDefaults set. Only a new name goes
    // to m_defaults, where getters cannot see it until ResetToDefaults copies it over.
    if (std::optional<std::size_t> position = FindPosition(name, m_current)) {
        item = &m_current[*position];
    } else {
        ItemList& list = toDefaults ? m_defaults : m_current;
        item = &list.emplace_back();
        item->name = name;
    }
    // assign runs before the type is set, and the other value fields are left alone, so a setting
    // switched from number to text still carries its old numberValue.
    assign(*item);
    item->type = type;
}

void CZelkSettings::SetBool(std::wstring_view name, bool value, bool toDefaults)
{
    std::unique_lock lock(m_lock);
    SetItem(name, ZK_INTERNAL_SETTINGS::TypeBool, toDefaults,
            [value](ZK_INTERNAL_SETTINGS& item) { item.boolValue = value; });
}

void CZelkSettings::SetNumber(std::wstring_view name, int value, bool toDefaults)
{
    std::unique_lock lock(m_lock);
    SetItem(name, ZK_INTERNAL_SETTINGS::TypeNumber, toDefaults,
            [value](ZK_INTERNAL_SETTINGS& item) { item.numberValue = value; });
}

void CZelkSettings::SetString(std::wstring_view name, std::wstring_view value, bool toDefaults)
{
    std::unique_lock lock(m_lock);
    SetItem(name, ZK_INTERNAL_SETTINGS::TypeText, toDefaults,
            [value](ZK_INTERNAL_SETTINGS& item) { item.textValue = value; });
}

void CZelkSettings::UpdateString(std::wstring_view name,
                                 const std::function<void(std::wstring&)>& edit)
{
    // One exclusive lock covers the read, the edit and the write, so no other setter can change
    // the value in between; edit runs while that lock is held.
    std::unique_lock lock(m_lock);
    const ZK_INTERNAL_SETTINGS* item = FindItemInList(name, m_current);
    std::wstring text = item ? item->textValue : std::wstring();
    edit(text);
    SetItem(name, ZK_INTERNAL_SETTINGS::TypeText, false,
            [&text](ZK_INTERNAL_SETTINGS& target) { target.textValue = std::move(text); });
}

void CZelkSettings::SetScrambledString(std::wstring_view name, std::wstring_view text,
                                       bool toDefaults)
{
    // The scrambled text is stored as an ordinary text setting.
    std::wstring value(text);
    ScrambleText(value);
    SetString(name, value, toDefaults);
}

void CZelkSettings::CopyList(const ItemList& source, ItemList& target, bool clearFirst)
{
    // Items are matched by name, so a later duplicate in source overwrites the earlier copy in
    // target.
    if (clearFirst)
        target.clear();
    for (const ZK_INTERNAL_SETTINGS& item : source) {
        if (std::optional<std::size_t> position = FindPosition(item.name, target))
            target[*position] = item;
        else
            target.push_back(item);
    }
}

std::vector<ZK_INTERNAL_SETTINGS> CZelkSettings::GetItems() const
{
    std::shared_lock lock(m_lock);
    return m_current;
}

bool CZelkSettings::HasDefault(std::wstring_view name) const
{
    std::shared_lock lock(m_lock);
    return FindItemInList(name, m_defaults) != nullptr;
}

void CZelkSettings::ApplyItem(const ZK_INTERNAL_SETTINGS& item)
{
    switch (item.type) {
    case ZK_INTERNAL_SETTINGS::TypeNumber:
        // Each setter takes m_lock itself, and the item always lands in m_current.
        SetNumber(item.name, item.numberValue);
        break;
    case ZK_INTERNAL_SETTINGS::TypeBool:
        SetBool(item.name, item.boolValue);
        break;
    default:
        SetString(item.name, item.textValue);
        break;
    }
}

void CZelkSettings::Clear()
{
    std::unique_lock lock(m_lock);
    m_current.clear();
    m_defaults.clear();
}

void CZelkSettings::ResetToDefaults()
{
    std::unique_lock lock(m_lock);
    // clearFirst also drops settings that exist only in m_current, so afterwards m_current equals
    // m_defaults.
    CopyList(m_defaults, m_current, true);
}

void CZelkSettings::CopyTo(CZelkSettings& target) const
{
    // Copied out first, so only one store's lock is held at any time.
    ItemList defaults, current;
    {
        std::shared_lock lock(m_lock);
        defaults = m_defaults;
        current = m_current;
    }
    std::unique_lock lock(target.m_lock);
    CopyList(defaults, target.m_defaults, true);
    CopyList(current, target.m_current, true);
}

int CZelkSettings::CommitChanges(const CZelkSettings& snapshot, const CZelkSettings& edited)
{
    // Each source is read under its own lock before this store's is taken,
    // so no two locks are ever held together.
    ItemList before, after;
    {
        std::shared_lock lock(snapshot.m_lock);
        before = snapshot.m_current;
    }
    {
        std::shared_lock lock(edited.m_lock);
        after = edited.m_current;
    }
    ItemList changed;
    // Only additions and changed values count, and a change of type counts too; an item dropped
    // from edited is not removed. For example, snapshot {A=1,B=2} and edited {A=1,B=3,C=true}
    // apply B and C and return 2.
    for (const ZK_INTERNAL_SETTINGS& item : after) {
        const ZK_INTERNAL_SETTINGS* old = FindItemInList(item.name, before);
        if (!old || !SameValue(*old, item))
            changed.push_back(item);
    }
    std::unique_lock lock(m_lock);
    for (const ZK_INTERNAL_SETTINGS& item : changed)
        SetItem(item.name, item.type, false,
                [&item](ZK_INTERNAL_SETTINGS& target) { AssignValueOfType(target, item); });
    return static_cast<int>(changed.size());
}

bool CZelkSettings::SaveToString(std::string& out) const
{
    ItemList items;
    {
        std::shared_lock lock(m_lock);
        items = m_current;
    }
    // An empty store writes nothing and answers false.
    if (items.empty())
        return false;
    out = WriteSettingsXml(WithSecretsKept(std::move(items)), false);
    return true;
}

bool CZelkSettings::SaveToFile(const std::wstring& path) const
{
    if (path.empty())
        return false;
    ItemList items;
    {
        std::shared_lock lock(m_lock);
        items = m_current;
    }
    if (items.empty())
        return false;
    return WriteFileAtomically(path, WriteSettingsXml(WithSecretsKept(std::move(items)), true));
}

void CZelkSettings::SetSecretKeeper(std::shared_ptr<const SettingsSecretKeeper> keeper)
{
    std::lock_guard lock(m_secretLock);
    m_keeper = std::move(keeper);
}

std::shared_ptr<const SettingsSecretKeeper> CZelkSettings::GetSecretKeeper() const
{
    std::lock_guard lock(m_secretLock);
    return m_keeper;
}

std::string CZelkSettings::SecretIdFor(const std::wstring& key, const std::wstring& value) const
{
    // The id is reused while the value stays the same, so repeated saves store under one id. A new
    // value gets a new 32-hex-digit id built from four random 32-bit draws.
    KeptSecret& kept = m_secretIds[key];
    if (kept.id.empty() || kept.value != value) {
        std::random_device random;
        char text[33];
        std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random(), random(), random(),
                      random());
        kept = {text, value};
    }
    return kept.id;
}

CZelkSettings::ItemList CZelkSettings::WithSecretsKept(ItemList items) const
{
    std::lock_guard lock(m_secretLock);
    if (!m_keeper)
        return items;
    // Keys missing from the list, or with an empty value, are left as they are.
    for (const std::wstring& key : m_keeper->keys) {
        const auto at = FindPosition(key, items);
        if (!at || items[*at].textValue.empty())
            continue;
        const std::string id = SecretIdFor(key, items[*at].textValue);
        const bool kept = m_keeper->store(id, items[*at].textValue);
        // The value is cleared even when store fails; in that case no reference is added, so the
        // saved text holds neither the value nor a way back to it.
        items[*at].textValue.clear();
        if (!kept)
            continue;
        ZK_INTERNAL_SETTINGS ref;
        ref.name = SecretRefName(key);
        ref.type = ZK_INTERNAL_SETTINGS::TypeText;
        ref.textValue = std::wstring(id.begin(), id.end());
        // The reference goes right after its key, so a key at index 3 gets its reference at index
        // 4.
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(*at) + 1, std::move(ref));
    }
    return items;
}

void CZelkSettings::ResolveSecrets(ItemList& items)
{
    std::lock_guard lock(m_secretLock);
    if (!m_keeper)
        return;
    for (const std::wstring& key : m_keeper->keys) {
        const auto refAt = FindPosition(SecretRefName(key), items);
        if (!refAt)
            continue;
        // The text is copied because the erase below would invalidate the reference.
        const std::wstring refText = items[*refAt].textValue;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(*refAt));
        const std::string id(refText.begin(), refText.end());
        const auto at = FindPosition(key, items);
        // A plain value already in the file wins over the reference; the reference item is removed
        // in every case.
        if (id.empty() || !at || !items[*at].textValue.empty())
            continue;
        // An id the keeper no longer knows gives an empty value. The cache records the id and
        // value so the next save can reuse the id.
        items[*at].textValue = m_keeper->find(id).value_or(L"");
        m_secretIds[key] = {id, items[*at].textValue};
    }
}

void CZelkSettings::ReadItems(const ItemList& items)
{
    std::unique_lock lock(m_lock);
    // Merges into the store: items read update or add, and settings absent from the document keep
    // their values.
    for (const ZK_INTERNAL_SETTINGS& read : items) {
        SetItem(read.name, read.type, false,
                [&read](ZK_INTERNAL_SETTINGS& item) { AssignValueOfType(item, read); });
    }
}

bool CZelkSettings::LoadFromString(std::string_view utf8)
{
    ItemList items;
    if (!ReadSettingsXml(utf8, items))
        return false;
    // Secrets are resolved before ReadItems takes the exclusive lock.
    ResolveSecrets(items);
    ReadItems(items);
    return true;
}

bool CZelkSettings::LoadFromString(std::wstring_view text)
{
    return LoadFromString(std::string_view(ToUtf8(text)));
}

bool CZelkSettings::LoadFromFile(const std::wstring& path)
{
    // The file is read as text and converted back to UTF-8 for the parser.
    return LoadFromString(std::wstring_view(ReadUtf8TextFile(path)));
}

bool CZelkSettings::LoadUserFile(const std::wstring& fileName)
{
    // The name is checked before it is joined to the user folder, and an empty folder fails the
    // load.
    if (!IsSafeFileName(fileName))
        return false;
    const std::wstring folder = UserDataFolder();
    return !folder.empty() && LoadFromFile(folder + fileName);
}

bool CZelkSettings::SaveUserFile(const std::wstring& fileName) const
{
    if (!IsSafeFileName(fileName))
        return false;
    const std::wstring folder = UserDataFolder();
    return !folder.empty() && SaveToFile(folder + fileName);
}

void CZelkSettings::ScrambleText(std::wstring& text)
{
    if (text.empty())
        return;
    // The text becomes UTF-16LE bytes, is scrambled, then base64-encoded with lines of 76
    // characters; three characters become 6 bytes and then 8 base64 characters.
    std::string bytes = ToUtf16LeBytes(text);
    Rc4WithKey(bytes);
    const std::string base64 = Base64Encode(bytes, kScrambleLineLength);
    text.assign(base64.begin(), base64.end());
}

void CZelkSettings::UnscrambleText(std::wstring& text)
{
    if (text.empty())
        return;
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : ' ');
    std::string bytes = Base64Decode(narrow);
    Rc4WithKey(bytes);
    text = FromUtf16LeBytes(bytes);
    // The result is cut at the first NUL character.
    if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
}
