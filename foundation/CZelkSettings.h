#pragma once
// A settings store: typed name/value items in two lists, the current values
// and the registered defaults. Code registers the defaults of the keys it
// owns (setters with toDefaults), calls ResetToDefaults, then merges a saved
// file over them; readers ask by name and get 0, false or an empty text for a
// key the store does not hold.
//
// Names are trimmed of white space and compared case-sensitively; they are
// unique in the current list. The defaults list may hold a name twice when it
// is registered twice; copying it into the current list keeps the place of the
// first registration and the value of the last.
//
// Threads: the stores are written on the UI thread and read from every
// thread. Every operation takes the store's reader/writer lock itself, and
// getters return copies, so any thread may call any operation.
#include "foundation/SettingsSecretKeeper.h"
#include "foundation/ZK_INTERNAL_SETTINGS.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

class CZelkSettings
{
public:
    CZelkSettings() = default;
    CZelkSettings(const CZelkSettings&) = delete;
    CZelkSettings& operator=(const CZelkSettings&) = delete;

    // A copy of the current item of that name.
    std::optional<ZK_INTERNAL_SETTINGS> FindItem(std::wstring_view name) const;

    // Each getter reads the field of its own kind whatever the item's type:
    // GetNumber of a text item is that item's number field, not its text read
    // as a number.
    int GetNumber(std::wstring_view name) const;
    bool GetBool(std::wstring_view name) const;
    std::wstring GetString(std::wstring_view name) const;
    // The value by the item's type: the text, the number in decimal, or
    // "True"/"False". For showing any value as text.
    std::wstring GetValueText(std::wstring_view name) const;
    // GetString, unscrambled; empty for an empty value.
    std::wstring GetScrambledString(std::wstring_view name) const;

    // An item of that name in the current list takes the value; otherwise a
    // new item goes to the end of the defaults list (toDefaults) or of the
    // current list. Either way the item's type becomes the setter's. So
    // registering a default for a key that has a current value changes the
    // current value and adds no default. Empty names are ignored.
    void SetBool(std::wstring_view name, bool value, bool toDefaults = false);
    void SetNumber(std::wstring_view name, int value, bool toDefaults = false);
    void SetString(std::wstring_view name, std::wstring_view value, bool toDefaults = false);
    // One read-edit-write of a text value under the write lock, so no other
    // writer's change in between is lost: edit gets the current text (empty
    // when none) and changes it in place. edit must not touch this store.
    void UpdateString(std::wstring_view name, const std::function<void(std::wstring&)>& edit);
    // SetString of the scrambled text; an empty text is stored as is.
    void SetScrambledString(std::wstring_view name, std::wstring_view text,
                            bool toDefaults = false);

    // Copies of the current items, in order.
    std::vector<ZK_INTERNAL_SETTINGS> GetItems() const;
    // Whether a default is registered under that name.
    bool HasDefault(std::wstring_view name) const;
    // The current item of that name takes item's type and value (a new one
    // is appended).
    void ApplyItem(const ZK_INTERNAL_SETTINGS& item);

    // Empties both lists.
    void Clear();
    // The current list becomes a copy of the defaults, one item per name.
    void ResetToDefaults();
    // The target's two lists become copies of this store's. Safe when two
    // stores copy into each other at once, and onto itself.
    void CopyTo(CZelkSettings& target) const;
    // Writes into this store, under one hold of its write lock, every current
    // item of edited that differs in type or value from the item of the same
    // name in snapshot (or that snapshot lacks); every other key keeps the
    // value this store holds now. So an editor working on a copy taken as
    // snapshot hands back only what it changed, and keys changed meanwhile
    // by others survive. Returns the number of items written.
    int CommitChanges(const CZelkSettings& snapshot, const CZelkSettings& edited);

    // The current list as a settings document without the XML declaration,
    // as UTF-8 bytes. False, and out untouched, when the current list is empty.
    bool SaveToString(std::string& out) const;
    // Writes the document (with declaration) through a temporary file renamed
    // over path, mode 0600. False, and no file, for an empty path or current
    // list or when the file cannot be written; a failed write leaves the old
    // file whole.
    bool SaveToFile(const std::wstring& path) const;
    // Merges the document's items into the current list: an item of the
    // document overwrites the current item of its name or is appended. False,
    // and nothing changed, when the text is not a well-formed document (an
    // empty text included); true for any well-formed one.
    bool LoadFromString(std::wstring_view text);
    bool LoadFromString(std::string_view utf8);
    // LoadFromString of the file's content; false for a missing or empty file.
    bool LoadFromFile(const std::wstring& path);
    // The same on a file of the per-user data folder ("Zelk3/"); the name must
    // be a bare file name.
    bool LoadUserFile(const std::wstring& fileName);
    bool SaveUserFile(const std::wstring& fileName) const;

    // From now on the keeper's keys are kept by the keeper, not in the files
    // this store writes (see SettingsSecretKeeper.h). Null writes them plainly.
    void SetSecretKeeper(std::shared_ptr<const SettingsSecretKeeper> keeper);
    std::shared_ptr<const SettingsSecretKeeper> GetSecretKeeper() const;

    // RC4 under the program's fixed key over the text's UTF-16LE bytes, then
    // Base64 in lines of 76 characters joined by CR LF. Files written by this
    // program depend on the key. Empty stays empty.
    static void ScrambleText(std::wstring& text);
    // The reverse; the text ends at the first zero character. A text that was
    // never scrambled gives meaningless text, one without Base64 characters
    // an empty text.
    static void UnscrambleText(std::wstring& text);

private:
    using ItemList = std::vector<ZK_INTERNAL_SETTINGS>;

    // Merges parsed items under the lock.
    void ReadItems(const ItemList& items);
    // The items as a file holds them: secret values handed to the keeper.
    ItemList WithSecretsKept(ItemList items) const;
    // The reverse on items read from a file; their reference items removed.
    void ResolveSecrets(ItemList& items);
    std::string SecretIdFor(const std::wstring& key, const std::wstring& value) const;

    // The callers of these hold the lock.
    static std::optional<std::size_t> FindPosition(std::wstring_view name, const ItemList& list);
    static const ZK_INTERNAL_SETTINGS* FindItemInList(std::wstring_view name, const ItemList& list);
    static void CopyList(const ItemList& source, ItemList& target, bool clearFirst);
    template <typename Assign>
    void SetItem(std::wstring_view name, int type, bool toDefaults, const Assign& assign);

    mutable std::shared_mutex m_lock;
    ItemList m_current;
    ItemList m_defaults;

    mutable std::mutex m_secretLock;
    std::shared_ptr<const SettingsSecretKeeper> m_keeper;
    // The id each secret key's value is kept under, so saves of one value
    // reuse one entry and a changed value never overwrites another's.
    struct KeptSecret
    {
        std::string id;
        std::wstring value;
    };
    mutable std::map<std::wstring, KeptSecret> m_secretIds;
};
