/*
 * Keeps the visit list as an XML document handled with pugixml. Read loads the file into entries.
 * Add reads the whole list, drops an older entry of the same URL, puts the new one first, trims
 * the list to kMaxEntries and writes the whole document back through WriteFileAtomically. Text
 * passes through UTF-8 in both directions, and there is no lock between one Add's read and its
 * write.
 */
#include "foundation/UrlHistory.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

// An empty data folder leaves m_path empty; Read then answers nothing and Add answers false.
UrlHistory::UrlHistory() : m_path(UserDataFolder().empty() ? L"" : UserDataFolder() + L"UrlHistory.xml")
{
}

UrlHistory::UrlHistory(std::wstring path) : m_path(std::move(path)) {}

std::vector<URL_HISTORY_ENTRY> UrlHistory::Read() const
{
    std::vector<URL_HISTORY_ENTRY> entries;
    std::string bytes;
    pugi::xml_document doc;
    if (m_path.empty() || !ReadFileBytes(m_path, bytes) ||
        !doc.load_buffer(bytes.data(), bytes.size()))
        return entries;
    // Entries without an href are skipped, and at most kMaxEntries are kept even when the file
    // holds more. A missing "visited" reads as 0.
    for (const pugi::xml_node node : doc.child("UrlHistory").children("Url")) {
        URL_HISTORY_ENTRY entry;
        entry.url = FromUtf8(node.attribute("href").as_string());
        entry.title = FromUtf8(node.attribute("title").as_string());
        entry.visited = node.attribute("visited").as_llong();
        if (!entry.url.empty() && entries.size() < kMaxEntries)
            entries.push_back(std::move(entry));
    }
    return entries;
}

bool UrlHistory::Add(const std::wstring& url, const std::wstring& title, std::int64_t visited)
{
    if (m_path.empty() || url.empty())
        return false;
    const std::wstring clean = WithoutUserInfo(url);
    std::vector<URL_HISTORY_ENTRY> entries = Read();
    // The comparison is exact and case-sensitive, against the URL with its user info removed.
    std::erase_if(entries, [&clean](const URL_HISTORY_ENTRY& e) { return e.url == clean; });
    entries.insert(entries.begin(), {clean, title, visited});
    // The new entry is at the front, so trimming drops the oldest entries from the end.
    if (entries.size() > kMaxEntries)
        entries.resize(kMaxEntries);

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("UrlHistory");
    for (const URL_HISTORY_ENTRY& entry : entries) {
        pugi::xml_node node = root.append_child("Url");
        node.append_attribute("href") = ToUtf8(entry.url).c_str();
        node.append_attribute("title") = ToUtf8(entry.title).c_str();
        node.append_attribute("visited") = static_cast<long long>(entry.visited);
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return WriteFileAtomically(m_path, out.str());
}

std::wstring UrlHistory::WithoutUserInfo(const std::wstring& url)
{
    const std::size_t authority = url.find(L"://");
    if (authority == std::wstring::npos)
        return url;
    const std::size_t start = authority + 3;
    const std::size_t end = std::min(url.find_first_of(L"/?#", start), url.size());
    const std::size_t at = url.rfind(L'@', end == 0 ? 0 : end - 1);
    if (at == std::wstring::npos || at < start || at >= end)
        return url;
    return url.substr(0, start) + url.substr(at + 1);
}
