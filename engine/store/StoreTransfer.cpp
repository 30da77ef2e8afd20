#include "engine/store/StoreTransfer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/store/SqliteFiles.h"
#include "engine/store/StoreLock.h"

namespace engine {

namespace {

using namespace sqlite_files;

constexpr const char* kTag = "StoreTransfer";
constexpr const char* kOk = "ok";

void removeWithJournals(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::remove((path + suffix).c_str());
}

// Whether `file` is the store at `storePath` or one of its journals, under any name.
bool isPartOfStore(const std::string& storePath, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(file, ec);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::string part = storePath + suffix;
        std::error_code same;
        if (fs::equivalent(file, part, same) ||
            (!ec && target == fs::weakly_canonical(part, same) && !same))
            return true;
    }
    return false;
}

// One connection, closed however the transfer ends.
class Database {
public:
    Database(const std::string& path, int flags) {
        // An absolute name is never read as a "file:" URI, whatever SQLite was built with: the
        // player's file name cannot change how (or what) SQLite opens.
        std::error_code ec;
        const std::string name = std::filesystem::absolute(path, ec).string();
        rc_ = sqlite3_open_v2(ec ? path.c_str() : name.c_str(), &db_, flags & ~SQLITE_OPEN_URI,
                              nullptr);
        if (rc_ == SQLITE_OK)
            sqlite3_extended_result_codes(db_, 1);
    }
    ~Database() { close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool opened() const { return rc_ == SQLITE_OK; }
    sqlite3* get() const { return db_; }
    std::string error() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // SQLITE_OK, or the code of a failed close (a copy whose last pages were not written).
    int close() {
        int rc = SQLITE_OK;
        if (db_)
            rc = sqlite3_close(db_);
        db_ = nullptr;
        return rc;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

StoreTransfer::Result failed(std::string reason) {
    return {false, std::move(reason)};
}

// What a failed first read of a file says about it.
std::string unreadable(int rc, const std::string& detail) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return "it is not a saved-records file";
        case SQLITE_CORRUPT:
            return "it is damaged (" + detail + ")";
        default:
            return "it cannot be read (" + detail + ")";
    }
}

// Copies the database at `from` into a fresh file at `to` (journal off while it is written; a
// plain rollback-journal file once done), synced. Empty, or why not.
std::string copyInto(sqlite3* from, const std::string& to, const char* afterCopy = nullptr) {
    removeWithJournals(to);
    Database copy(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = copy.opened() ? SQLITE_OK : SQLITE_CANTOPEN;
    if (rc == SQLITE_OK)
        rc = copy.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    if (rc == SQLITE_OK)
        rc = copyDatabase(from, copy.get());
    if (rc == SQLITE_OK && afterCopy)
        rc = copy.exec(afterCopy);
    if (rc == SQLITE_OK)
        rc = copy.exec("PRAGMA journal_mode=DELETE");
    std::string why;
    if (rc != SQLITE_OK)
        why = copy.error();
    if (copy.close() != SQLITE_OK && why.empty())
        why = "closing the copy failed";
    if (why.empty() && !syncPath(to, false))
        why = "syncing the copy failed";
    if (!why.empty()) {
        removeWithJournals(to);
        return "cannot write " + to + ": " + why;
    }
    return "";
}

std::string checkFormat(sqlite3* db, const StoreTransfer::Format& format) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, version FROM store_format", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return "it is not a " + format.name + " export (it names no format)";
    }
    std::string why;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (++rows > 1)
            break;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const bool versionIsNumber = sqlite3_column_type(statement, 1) == SQLITE_INTEGER;
        const sqlite3_int64 version = sqlite3_column_int64(statement, 1);
        if (!name || format.name != name) {
            why = "it is not a " + format.name + " export (its format is \"" + (name ? name : "") +
                  "\")";
        } else if (!versionIsNumber || version < 1) {
            why = "its format record is damaged";
        } else if (version > format.version) {
            why = "it was made by a newer version of the game (format " + std::to_string(version) +
                  "; this one reads up to " + std::to_string(format.version) + ")";
        }
    }
    sqlite3_finalize(statement);
    if (rows != 1)
        return "its format record is damaged";
    return why;
}

// The store's own layout and nothing more: a trigger, a view or a records table whose keys are
// not kept apart would come along into the game's save and act on every write after.
std::string checkLayout(sqlite3* db) {
    constexpr const char* kWhy = "it is not laid out as saved records";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return kWhy;
    }
    std::string why;
    while (why.empty() && sqlite3_step(statement) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string object = std::string(type ? type : "") + " " + (name ? name : "");
        if (object != "table records" && object != "table store_format" &&
            object != "index sqlite_autoindex_records_1") {
            why = std::string(kWhy) + " (it holds " + object + ")";
        }
    }
    sqlite3_finalize(statement);
    if (!why.empty())
        return why;
    // Two columns, the key first and the table's primary key.
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('records')", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return kWhy;
    }
    std::string columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        columns += std::string(name ? name : "") + ":" +
                   std::to_string(sqlite3_column_int(statement, 1)) + " ";
    }
    sqlite3_finalize(statement);
    return columns == "key:1 value:0 " ? "" : kWhy;
}

std::string readRecords(sqlite3* db, StoreTransfer::Records* records) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM records", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return "it holds no records";
    }
    std::string why;
    int rc;
    while (why.empty() && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Its type before any read converts it. A key kept as bytes is another row than the same
        // key as text: the check would judge one while the game reads the other.
        const int keyType = sqlite3_column_type(statement, 0);
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!k) {
            why = "a record has no key";
            break;
        }
        if (keyType != SQLITE_TEXT) {
            why = "a record's key is not a text";
            break;
        }
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        switch (sqlite3_column_type(statement, 1)) {
            case SQLITE_INTEGER:
                (*records)[key] = static_cast<int64_t>(sqlite3_column_int64(statement, 1));
                break;
            case SQLITE_TEXT: {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
                (*records)[key] =
                    std::string(v, static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
                break;
            }
            default:
                // The store writes only integers and text.
                why = "record \"" + key + "\" holds neither a number nor a text";
                break;
        }
    }
    if (why.empty() && rc != SQLITE_DONE)
        why = unreadable(rc, sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return why;
}

}  // namespace

StoreTransfer::Result StoreTransfer::exportStore(const std::string& storePath,
                                                 const std::string& file, const Format& format) {
    if (!isRegularFile(storePath))
        return failed("there are no saved records at " + storePath);
    // A copy renamed over the save (or its journal) would part a running game from its file:
    // what it writes after is lost, or its journal is read against the wrong file.
    if (isPartOfStore(storePath, file))
        return failed(file + " is the game's own save; export to another file");
    Database store(storePath, SQLITE_OPEN_READONLY);
    if (!store.opened())
        return failed("cannot read " + storePath + ": " + store.error());

    const std::string temporary = file + ".tmp";
    removeWithJournals(temporary);
    Database copy(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = copy.opened() ? SQLITE_OK : SQLITE_CANTOPEN;
    if (rc == SQLITE_OK)
        rc = copy.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    if (rc == SQLITE_OK)
        rc = copyDatabase(store.get(), copy.get());
    if (rc != SQLITE_OK) {
        const std::string why = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB
                                    ? "the saved records are damaged (" + store.error() + ")"
                                    : "cannot write " + temporary + ": " + copy.error();
        copy.close();
        removeWithJournals(temporary);
        return failed(why);
    }
    // The copy is what the player carries away: it is checked, not the store it came from.
    std::string check;
    rc = firstRow(copy.get(), "PRAGMA integrity_check", &check);
    Records records;
    std::string why;
    if (rc != SQLITE_OK || check != kOk)
        why = "the saved records are damaged (" + (rc == SQLITE_OK ? check : copy.error()) + ")";
    if (why.empty())
        why = readRecords(copy.get(), &records);
    if (why.empty()) {
        sqlite3_stmt* stamp = nullptr;
        rc = copy.exec("CREATE TABLE store_format (name TEXT NOT NULL, version INTEGER NOT NULL)");
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(copy.get(), "INSERT INTO store_format VALUES (?1, ?2)", -1,
                                    &stamp, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stamp, 1, format.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stamp, 2, format.version);
            rc = sqlite3_step(stamp) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
        sqlite3_finalize(stamp);
        if (rc == SQLITE_OK)
            rc = copy.exec("PRAGMA journal_mode=DELETE");
        if (rc != SQLITE_OK)
            why = "cannot write " + temporary + ": " + copy.error();
    }
    if (copy.close() != SQLITE_OK && why.empty())
        why = "cannot finish " + temporary;
    if (why.empty() && !syncPath(temporary, false))
        why = "cannot sync " + temporary;
    if (why.empty() && std::rename(temporary.c_str(), file.c_str()) != 0)
        why = "cannot rename " + temporary + " to " + file;
    if (!why.empty()) {
        removeWithJournals(temporary);
        return failed(why);
    }
    syncPath(parentOf(file), true);
    return {true, "exported " + std::to_string(records.size()) + " records to " + file};
}

StoreTransfer::Result StoreTransfer::verify(const std::string& file, const Format& format,
                                            const RecordCheck& check, Records* out) {
    if (!pathExists(file))
        return failed("there is no file " + file);
    if (!isRegularFile(file))
        return failed(file + " is not a file");
    Database db(file, SQLITE_OPEN_READONLY);
    if (!db.opened())
        return failed(unreadable(SQLITE_CANTOPEN, db.error()));
    std::string integrity;
    int rc = firstRow(db.get(), "PRAGMA integrity_check", &integrity);
    if (rc != SQLITE_OK)
        return failed(unreadable(sqlite3_extended_errcode(db.get()), db.error()));
    if (integrity != kOk)
        return failed("it is damaged (integrity check: " + integrity + ")");
    if (std::string why = checkFormat(db.get(), format); !why.empty())
        return failed(why);
    if (std::string why = checkLayout(db.get()); !why.empty())
        return failed(why);
    Records records;
    if (std::string why = readRecords(db.get(), &records); !why.empty())
        return failed(why);
    if (check) {
        if (std::string why = check(records); !why.empty())
            return failed(why);
    }
    const size_t count = records.size();
    if (out)
        *out = std::move(records);
    return {true, std::to_string(count) + " records"};
}

StoreTransfer::Result StoreTransfer::importStore(const std::string& storePath,
                                                 const std::string& file, const Format& format,
                                                 const RecordCheck& check) {
    std::string why;
    auto lock = StoreLock::tryAcquire(storePath, &why);
    if (!lock)
        return failed(why);
    Records records;
    if (Result verified = verify(file, format, check, &records); !verified.ok)
        return verified;

    // The copy beside the store is what gets installed, so it is the copy that is checked
    // again: the file may have changed since it was read.
    const std::string incoming = storePath + ".import.tmp";
    {
        Database source(file, SQLITE_OPEN_READONLY);
        if (!source.opened())
            return failed(unreadable(SQLITE_CANTOPEN, source.error()));
        if (why = copyInto(source.get(), incoming); !why.empty())
            return failed(why);
    }
    if (Result again = verify(incoming, format, check); !again.ok) {
        removeWithJournals(incoming);
        return again;
    }
    {
        Database copy(incoming, SQLITE_OPEN_READWRITE);
        if (!copy.opened() || copy.exec("DROP TABLE store_format") != SQLITE_OK)
            why = "cannot write " + incoming + ": " + copy.error();
        if (copy.close() != SQLITE_OK && why.empty())
            why = "cannot finish " + incoming;
        if (why.empty() && !syncPath(incoming, false))
            why = "cannot sync " + incoming;
        if (!why.empty()) {
            removeWithJournals(incoming);
            return failed(why);
        }
    }

    // The save being replaced is kept whole beside it; its journal is folded into the file so
    // no -wal of the old save is left to be read with the new one.
    const std::string kept = beforeImportPath(storePath);
    if (pathExists(storePath)) {
        Database current(storePath, SQLITE_OPEN_READWRITE);
        const std::string keeping = kept + ".tmp";
        std::string copyWhy = current.opened() ? copyInto(current.get(), keeping) : current.error();
        if (copyWhy.empty() && current.exec("PRAGMA journal_mode=DELETE") != SQLITE_OK)
            copyWhy = current.error();
        current.close();
        if (copyWhy.empty() && std::rename(keeping.c_str(), kept.c_str()) != 0)
            copyWhy = "cannot rename " + keeping;
        // A save SQLite cannot copy (damaged) is kept as it lies, journal and all.
        if (!copyWhy.empty()) {
            removeWithJournals(keeping);
            removeWithJournals(kept);
            bool moved = std::rename(storePath.c_str(), kept.c_str()) == 0;
            for (const char* suffix : {"-wal", "-shm"}) {
                if (moved && pathExists(storePath + suffix))
                    moved = std::rename((storePath + suffix).c_str(), (kept + suffix).c_str()) == 0;
            }
            if (moved)
                copyWhy.clear();
        }
        if (!copyWhy.empty()) {
            removeWithJournals(keeping);
            removeWithJournals(incoming);
            return failed("cannot keep the current save: " + copyWhy);
        }
    }
    if (std::rename(incoming.c_str(), storePath.c_str()) != 0) {
        removeWithJournals(incoming);
        return failed("cannot put the imported records in place at " + storePath);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        std::remove((storePath + suffix).c_str());
    syncPath(parentOf(storePath), true);
    ENGINE_LOGI(kTag, "imported %zu records from %s into %s", records.size(), file.c_str(),
                storePath.c_str());
    return {true, "imported " + std::to_string(records.size()) + " records from " + file +
                      (pathExists(kept) ? "; the previous save is kept as " + kept : "")};
}

}  // namespace engine
