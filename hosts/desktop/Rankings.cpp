/*
 * Keeps one row per farm in SQLite and lets the database decide whether a new total beats the old
 * one. Both report and best call open first, so the file is opened and its table made on first use
 * and the connection is then kept until destruction. Statements live only inside one call.
 */
#include "Rankings.h"

#include <sqlite3.h>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "desktop";

// A prepared statement that finalises itself.
struct Statement {
    // Stays null when the SQL cannot be prepared, so callers test it before binding. Finalising a
    // null statement is harmless.
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            ENGINE_LOGW(kTag, "rankings: %s", sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

Rankings::Rankings(std::string path) : path_(std::move(path)) {}

Rankings::~Rankings() {
    sqlite3_close(db_);
}

bool Rankings::open() {
    // A non-null handle means the table was set up too, because each failure below closes the
    // handle and clears it. The next call then tries again.
    if (db_)
        return true;
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
        ENGINE_LOGW(kTag, "cannot open the rankings \"%s\": %s", path_.c_str(),
                    sqlite3_errmsg(db_));
        // SQLite can hand back a handle even when opening fails; it carries the error text and
        // must still be closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to 200 milliseconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(db_, 200);
    char* message = nullptr;
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS best_total"
                     " (farm INTEGER PRIMARY KEY, total INTEGER NOT NULL)",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        ENGINE_LOGW(kTag, "rankings: %s", message ? message : "?");
        sqlite3_free(message);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool Rankings::report(int farm, int64_t total) {
    if (!open())
        return false;
    // With 500 stored, a report of 300 fails the WHERE and leaves the row alone, yet the statement
    // still finishes normally and the result is true. A report of 700 replaces it.
    Statement upsert(db_,
                     "INSERT INTO best_total (farm, total) VALUES (?1, ?2)"
                     " ON CONFLICT(farm) DO UPDATE SET total = excluded.total"
                     " WHERE excluded.total > best_total.total");
    if (!upsert.stmt)
        return false;
    sqlite3_bind_int(upsert.stmt, 1, farm);
    sqlite3_bind_int64(upsert.stmt, 2, total);
    if (sqlite3_step(upsert.stmt) != SQLITE_DONE) {
        ENGINE_LOGW(kTag, "cannot keep the ranking: %s", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::optional<int64_t> Rankings::best(int farm) {
    if (!open())
        return std::nullopt;
    Statement query(db_, "SELECT total FROM best_total WHERE farm = ?1");
    if (!query.stmt)
        return std::nullopt;
    sqlite3_bind_int(query.stmt, 1, farm);
    // No row means the farm has no total yet, which looks the same to the caller as a failed read.
    if (sqlite3_step(query.stmt) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(query.stmt, 0);
}
