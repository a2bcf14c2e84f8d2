#include "tests/support/BrowserProfiles.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

BrowserProfileDb::BrowserProfileDb(const std::string& path, BROWSER_HISTORY_FILE::Layout layout,
                                   const std::vector<URL_HISTORY_ENTRY>& entries)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK) << path;
    const bool firefox = layout == BROWSER_HISTORY_FILE::Firefox;
    // Exclusive locking, as Firefox holds its database; no checkpoint, so
    // the rows stay in the log.
    const std::string schema =
        std::string("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; "
                    "PRAGMA wal_autocheckpoint=0;") +
        (firefox ? "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, "
                   "title LONGVARCHAR, last_visit_date INTEGER);"
                 : "CREATE TABLE urls (id INTEGER PRIMARY KEY, url LONGVARCHAR, "
                   "title LONGVARCHAR, last_visit_time INTEGER NOT NULL);");
    EXPECT_EQ(sqlite3_exec(m_db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(m_db);
    sqlite3_stmt* insert = nullptr;
    const char* sql = firefox
                          ? "INSERT INTO moz_places (url, title, last_visit_date) VALUES (?, ?, ?)"
                          : "INSERT INTO urls (url, title, last_visit_time) VALUES (?, ?, ?)";
    EXPECT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &insert, nullptr), SQLITE_OK);
    // One transaction wraps all the rows, so they are committed together at the end.
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    for (const URL_HISTORY_ENTRY& entry : entries) {
        const std::string url = ToUtf8(entry.url), title = ToUtf8(entry.title);
        // The non-Firefox layout counts from an earlier origin, so a fixed 11644473600 seconds is
        // added. After the scaling below, visited 0 is stored as 0 for Firefox and as
        // 11644473600000000 otherwise.
        const std::int64_t seconds = firefox ? entry.visited : entry.visited + 11644473600;
        sqlite3_bind_text(insert, 1, url.c_str(), -1, SQLITE_TRANSIENT);
        // Both branches bind column 2 because reset keeps the previous row's bindings. An empty
        // title is stored as NULL rather than as an empty string.
        if (title.empty())
            sqlite3_bind_null(insert, 2);
        else
            sqlite3_bind_text(insert, 2, title.c_str(), -1, SQLITE_TRANSIENT);
        // Seconds times a million, so the column holds millionths of a second.
        sqlite3_bind_int64(insert, 3, seconds * 1000000);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    EXPECT_EQ(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

BrowserProfileDb::~BrowserProfileDb()
{
    Close();
}

void BrowserProfileDb::Close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}
