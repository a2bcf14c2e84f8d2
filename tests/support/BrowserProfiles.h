#pragma once
// Browser history databases for tests, written with SQLite in the two
// layouts the browsers use (only the tables and columns the program reads).
// A database stays open in write-ahead-log mode while its object lives, with
// its rows in the log and not yet in the main file, as a running browser
// leaves it; Close() folds the log in.
#include "foundation/BrowserHistory.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

class BrowserProfileDb
{
public:
    // Creates path (and its folders) with these entries; times in seconds
    // since 1970.
    BrowserProfileDb(const std::string& path, BROWSER_HISTORY_FILE::Layout layout,
                     const std::vector<URL_HISTORY_ENTRY>& entries);
    ~BrowserProfileDb();
    BrowserProfileDb(const BrowserProfileDb&) = delete;
    BrowserProfileDb& operator=(const BrowserProfileDb&) = delete;

    void Close();

private:
    sqlite3* m_db = nullptr;
};
