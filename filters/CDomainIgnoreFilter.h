#pragma once
// A list of domains, each with the reasons it is listed. The link queue owns
// two: the ignore list ("IgnoreDomains"), whose domains' links are queued but
// skipped, and the block list ("BlockDomains"), whose domains' links are
// refused. The settings page edits a third as its working copy.
//
// An entry is keyed by the CRC-32 of the host text it covers (GetDomainHash):
// level 0 covers one whole host, level n a domain of n labels and every host
// below it. A URL is listed when its whole host is, or a domain of two or
// more labels above it is listed with the hosts below it; a top-level domain
// alone is never looked up.
//
// Reasons decide where an entry is stored: kApplicationReasons in the
// application settings, kProjectReasons with the project, both under the
// list's name, in the text form (one entry per line, "\n" between lines):
//   domain TAB reasons TAB level TAB key        (the key as a signed number)
//
// Threads: used from parsing workers, the script host, the core and the UI
// thread at once. Every operation takes the list's own lock; nothing else is
// taken under it. A reload builds the new entries first and swaps them in
// whole, so a reader never sees a half-loaded list.
#include "foundation/CSectionDebug.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CDomainIgnoreFilter
{
public:
    // One row of the settings page's list.
    struct Row
    {
        std::wstring domain; // "*." before it for a domain with the hosts below it
        std::uint32_t key = 0;
        std::wstring reason; // empty unless the reasons are exactly one known flag
    };

    explicit CDomainIgnoreFilter(std::wstring name = L"IgnoreDomains");
    CDomainIgnoreFilter(const CDomainIgnoreFilter&) = delete;
    CDomainIgnoreFilter& operator=(const CDomainIgnoreFilter&) = delete;

    // The settings key the list is stored under; fixed at construction.
    const std::wstring& GetName() const { return m_name; }

    bool ContainsKey(std::uint32_t key) const;
    // The URL's whole host, or a domain of two or more labels above it, is
    // listed. False for a URL without a host.
    bool ContainsUrl(std::wstring_view url) const;

    // Lists the host of url: under key, or when key is 0 under the key of
    // its last `level` labels (the whole host for level 0), replacing an
    // entry of that key. False, nothing changed, when url has no host.
    bool AddDomain(std::wstring_view url, int reasons, int level, std::uint32_t key);
    // Lists the whole host of a queue item, given its url and domain key (0:
    // computed from url), unless that key is listed already or the item is a
    // search page. True when it was added.
    bool AddJobDomain(std::wstring_view url, std::uint32_t domainKey, int reasons);
    void RemoveDomain(std::uint32_t key);
    // The key's entry came from the update server alone (reasons exactly 1).
    bool IsServerEntry(std::uint32_t key) const;
    void SetReasons(std::uint32_t key, int reasons);
    void Clear();

    // Appends the entries whose reasons share a flag with mask (every entry
    // for mask 0) in the text form, "\n" before each when text is not empty.
    void Format(std::wstring& text, int mask) const;
    // Adds the entries of a text in the text form whose reasons meet mask as
    // in Format, each replacing an entry of its key. Lines that do not hold
    // four sound columns (a host name, three numbers, a key not 0) are
    // skipped; the others are kept.
    void Parse(std::wstring_view text, int mask);
    // The entries that meet mask, for the settings page's list.
    std::vector<Row> ListRows(int mask) const;

    // The entries become those stored under the list's name: the application
    // settings' with application reasons, then the project's with project
    // reasons. Called at the start of a run.
    void LoadSettings();

private:
    struct DIF_DOMAIN
    {
        std::wstring domain; // the host text the entry was made from
        int level = 0;
        int reasons = 0;
    };
    using Entries = std::map<std::uint32_t, DIF_DOMAIN>;

    static bool MeetsMask(int reasons, int mask) { return mask == 0 || (reasons & mask) != 0; }
    static void ParseInto(Entries& entries, std::wstring_view text, int mask);
    // Callers hold m_cs.
    void Store(std::uint32_t key, DIF_DOMAIN entry);
    void Erase(std::uint32_t key);
    void CountEntries() { m_count.store(m_entries.size(), std::memory_order_relaxed); }

    const std::wstring m_name;
    mutable CSectionDebug m_cs;
    Entries m_entries;
    // Lets the many lookups of an empty list skip parsing the URL.
    std::atomic<std::size_t> m_count{0};
};
