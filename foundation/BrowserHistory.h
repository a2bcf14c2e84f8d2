#pragma once
// Visited addresses of the web browsers of one user: Firefox (places.sqlite)
// and Chromium or Chrome (History) of every profile, also as snap and
// flatpak installs. A browser's database is never opened in place: it is
// copied with its write-ahead log into a private temporary folder and the
// copy is read, so a running browser's lock does not matter and nothing is
// ever written into its files. Any thread; no state.
#include "foundation/UrlHistory.h"

#include <string>
#include <vector>

struct BROWSER_HISTORY_FILE
{
    enum Layout
    {
        Firefox,  // moz_places, last_visit_date in µs since 1970
        Chromium, // urls, last_visit_time in µs since 1601
    };
    std::wstring path;
    Layout layout = Firefox;
};

// The history databases under the home folder, sorted by path.
std::vector<BROWSER_HISTORY_FILE> FindBrowserHistories(const std::wstring& home);
// The entries of one database, newest first; none when it is absent,
// unreadable or damaged.
std::vector<URL_HISTORY_ENTRY> ReadBrowserHistory(const BROWSER_HISTORY_FILE& file);
// The entries of every database under home, one database after another.
std::vector<URL_HISTORY_ENTRY> ReadBrowserHistories(const std::wstring& home);
