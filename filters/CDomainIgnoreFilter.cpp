/*
 * Holds listed domains in a map keyed by a 32-bit checksum of the host part each entry covers,
 * guarded by m_cs. An atomic entry count is kept in step by Store, Erase, Clear and LoadSettings,
 * so ContainsUrl can answer for an empty list without locking or parsing. Entries arrive through
 * AddDomain, AddJobDomain, Parse or LoadSettings, and leave as text through Format or as rows
 * through ListRows. ParseInto checks each line before it is kept. Parse and LoadSettings parse
 * outside the lock and apply the result under it.
 */
#include "filters/CDomainIgnoreFilter.h"

#include "filters/BLOCK_REASON.h"
#include "filters/ListText.h"
#include "foundation/Checksums.h"
#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

#include <mutex>

namespace {

bool IsHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// A host name as a URL gives it: letters, digits, '-', '_' and '.', or an
// IPv6 literal in brackets. Anything else in a list text is damage.
bool IsListableHost(std::wstring_view host)
{
    if (host.empty())
        return false;
    // The bracketed form needs at least one character between the brackets, each a hex digit, ':'
    // or '.'; so "[]" is refused.
    if (host.front() == L'[') {
        if (host.size() < 3 || host.back() != L']')
            return false;
        for (wchar_t c : host.substr(1, host.size() - 2))
            if (!IsHexDigit(c) && c != L':' && c != L'.')
                return false;
        return true;
    }
    for (wchar_t c : host)
        if (!platform::IsAlnum(c) && c != L'-' && c != L'_' && c != L'.')
            return false;
    return true;
}

} // namespace

CDomainIgnoreFilter::CDomainIgnoreFilter(std::wstring name) : m_name(std::move(name)) {}

bool CDomainIgnoreFilter::ContainsKey(std::uint32_t key) const
{
    std::scoped_lock lock(m_cs);
    return m_entries.contains(key);
}

bool CDomainIgnoreFilter::ContainsUrl(std::wstring_view url) const
{
    // A relaxed read: an entry being added at the same moment on another thread may be missed by
    // this one call.
    if (m_count.load(std::memory_order_relaxed) == 0)
        return false;
    std::wstring host;
    if (!GetUrlHost(url, host) || host.empty())
        return false;
    std::scoped_lock lock(m_cs);
    // The last two labels, three, ... up to the whole host. An entry for one
    // whole host (level 0) does not cover the hosts below it.
    for (int labels = 2;; ++labels) {
        // Example: host "a.b.example.com" tries "example.com", then "b.example.com", then the
        // whole host. Only the last of these may match an entry of level 0.
        const std::wstring_view domain = LastHostLabels(host, labels);
        const bool wholeHost = domain.size() == host.size();
        const auto found = m_entries.find(Crc32OfText(domain));
        if (found != m_entries.end() && (wholeHost || found->second.level != 0))
            return true;
        if (wholeHost)
            return false;
    }
}

bool CDomainIgnoreFilter::AddDomain(std::wstring_view url, int reasons, int level,
                                    std::uint32_t key)
{
    if (url.empty())
        return false;
    std::wstring host;
    if (!GetUrlHost(url, host) || host.empty())
        return false;
    if (key == 0)
        key = Crc32OfText(LastHostLabels(host, level));
    std::scoped_lock lock(m_cs);
    // The stored text is the full host, even when the key covers only its last level labels.
    Store(key, {std::move(host), level, reasons});
    return true;
}

bool CDomainIgnoreFilter::AddJobDomain(std::wstring_view url, std::uint32_t domainKey, int reasons)
{
    if (IsSearchPageUrl(url))
        return false;
    if (domainKey == 0)
        domainKey = GetDomainHash(url, 0);
    if (domainKey == 0)
        return false;
    std::scoped_lock lock(m_cs);
    // The check and the add run under one hold of m_cs, so two threads cannot both add the same
    // key. AddDomain takes m_cs again on this thread.
    return !m_entries.contains(domainKey) && AddDomain(url, reasons, 0, domainKey);
}

void CDomainIgnoreFilter::RemoveDomain(std::uint32_t key)
{
    std::scoped_lock lock(m_cs);
    Erase(key);
}

bool CDomainIgnoreFilter::IsServerEntry(std::uint32_t key) const
{
    std::scoped_lock lock(m_cs);
    const auto found = m_entries.find(key);
    // Only reasons exactly equal to kReasonServer count; an entry with that flag plus others does
    // not.
    return found != m_entries.end() && found->second.reasons == kReasonServer;
}

void CDomainIgnoreFilter::SetReasons(std::uint32_t key, int reasons)
{
    std::scoped_lock lock(m_cs);
    const auto found = m_entries.find(key);
    if (found != m_entries.end())
        found->second.reasons = reasons;
}

void CDomainIgnoreFilter::Clear()
{
    std::scoped_lock lock(m_cs);
    m_entries.clear();
    CountEntries();
}

void CDomainIgnoreFilter::Format(std::wstring& text, int mask) const
{
    std::scoped_lock lock(m_cs);
    for (const auto& [key, entry] : m_entries) {
        if (!MeetsMask(entry.reasons, mask))
            continue;
        if (!text.empty())
            text += L'\n';
        // The key is written as a signed 32-bit number, so a key above 2147483647 appears
        // negative. ParseInto casts it back to uint32_t.
        text += entry.domain + L'\t' + std::to_wstring(entry.reasons) + L'\t' +
                std::to_wstring(entry.level) + L'\t' +
                std::to_wstring(static_cast<std::int32_t>(key));
    }
}

void CDomainIgnoreFilter::Parse(std::wstring_view text, int mask)
{
    // Parsing runs without the lock; only the merge holds it, so readers wait only for the stores.
    Entries parsed;
    ParseInto(parsed, text, mask);
    std::scoped_lock lock(m_cs);
    for (auto& [key, entry] : parsed)
        Store(key, std::move(entry));
}

void CDomainIgnoreFilter::ParseInto(Entries& entries, std::wstring_view text, int mask)
{
    for (std::wstring_view line : SplitListLines(text)) {
        const std::vector<std::wstring_view> columns = SplitListColumns(line);
        // Lines with fewer than four columns, or whose host has a character outside the allowed
        // set, are dropped. Extra columns are ignored.
        if (columns.size() < 4 || !IsListableHost(columns[0]))
            continue;
        const auto reasons = ReadListNumber(columns[1]);
        const auto level = ReadListNumber(columns[2]);
        const auto key = ReadListNumber(columns[3]);
        // Any unreadable number drops the line, and so does a key of 0.
        if (!reasons || !level || !key || *key == 0)
            continue;
        if (!MeetsMask(static_cast<int>(*reasons), mask))
            continue;
        // A later line with the same key overwrites an earlier one.
        entries[static_cast<std::uint32_t>(*key)] = {
            std::wstring(columns[0]), static_cast<int>(*level), static_cast<int>(*reasons)};
    }
}

std::vector<CDomainIgnoreFilter::Row> CDomainIgnoreFilter::ListRows(int mask) const
{
    std::vector<Row> rows;
    std::scoped_lock lock(m_cs);
    for (const auto& [key, entry] : m_entries) {
        if (!MeetsMask(entry.reasons, mask))
            continue;
        // An entry of a level other than 0 also covers the hosts below it, so it is shown with
        // "*." before it.
        rows.push_back({entry.level != 0 ? L"*." + entry.domain : entry.domain, key,
                        GetBlockReasonText(entry.reasons).value_or(L"")});
    }
    return rows;
}

void CDomainIgnoreFilter::LoadSettings()
{
    Entries loaded;
    // Application entries are read first, then project ones; a project entry with the same key
    // replaces the application entry.
    ParseInto(loaded, theAppSettings.GetString(m_name), kApplicationReasons);
    ParseInto(loaded, theProjectSettings.GetString(m_name), kProjectReasons);
    std::scoped_lock lock(m_cs);
    // The old entries pass into loaded and are destroyed when it goes out of scope, after the lock
    // has already been released.
    m_entries.swap(loaded);
    CountEntries();
}

void CDomainIgnoreFilter::Store(std::uint32_t key, DIF_DOMAIN entry)
{
    m_entries[key] = std::move(entry);
    CountEntries();
}

void CDomainIgnoreFilter::Erase(std::uint32_t key)
{
    m_entries.erase(key);
    CountEntries();
}
