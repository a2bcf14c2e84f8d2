#pragma once
// The program's own record of visited start addresses, "Zelk3/UrlHistory.xml"
// in the per-user data folder: at most kMaxEntries entries, newest first,
// times in UTC seconds since 1970. The file is private (0600) and replaced
// whole on every change. UI thread.
#include <cstdint>
#include <string>
#include <vector>

struct URL_HISTORY_ENTRY
{
    std::wstring url;
    std::wstring title;
    std::int64_t visited = 0; // UTC seconds since 1970
};

class UrlHistory
{
public:
    static constexpr std::size_t kMaxEntries = 1000;

    // The history file of the current user, or the file at path (tests).
    UrlHistory();
    explicit UrlHistory(std::wstring path);

    // The entries, newest first; none for a missing or broken file.
    std::vector<URL_HISTORY_ENTRY> Read() const;
    // Records a visit now: an earlier entry of the same URL moves to the top.
    // "user:password@" is cut from the URL first. False when it was not written.
    bool Add(const std::wstring& url, const std::wstring& title, std::int64_t visited);

    // The URL without the user and password of its authority.
    static std::wstring WithoutUserInfo(const std::wstring& url);

private:
    std::wstring m_path;
};
