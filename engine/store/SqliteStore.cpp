#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/store/SqliteFiles.h"

namespace engine {

namespace {

using namespace sqlite_files;

constexpr const char* kTag = "UserDefault";
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kOk = "ok";

// An empty -wal (one a failed open just created) holds nothing the file lacks.
bool journalHoldsCommits(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && info.st_size > 0;
}

// Only these prove the file itself is damaged. Anything else (no descriptor free, permissions,
// a lock held elsewhere, a full disk) may pass, and the file must then be kept as it is.
bool isDamage(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// file: URI that opens a file as one nothing else changes: no locks, no -shm.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// A snapshot is good when SQLite opens it read-only, the full check passes and the records
// table is there.
bool isGoodSnapshot(const std::string& path, std::string* why) {
    if (!isRegularFile(path)) {
        *why = "missing";
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string check;
    if (rc == SQLITE_OK)
        rc = firstRow(db, "PRAGMA integrity_check", &check);
    if (rc == SQLITE_OK && check == kOk)
        rc = sqlite3_exec(db, "SELECT count(*) FROM records", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    else if (check != kOk)
        *why = "integrity check: " + check;
    sqlite3_close(db);
    return rc == SQLITE_OK && check == kOk;
}

// Resets the statement when a use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace
SqliteStore::SqliteStore(std::string filePath, CannotSave cannotSave)
    : path_(std::move(filePath)), cannotSave_(std::move(cannotSave)) {
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);

    // A journal or a snapshot with no database beside it: the database file itself was lost.
    if (!pathExists(path_) && (pathExists(path_ + "-wal") || isRegularFile(snapshotPath()) ||
                               isRegularFile(previousSnapshotPath()))) {
        recoverFromDamage("the database file is missing");
        return;
    }
    // A folder or a device under the store's name is no store of ours.
    if (pathExists(path_) && !isRegularFile(path_)) {
        recoverFromDamage("not a regular file");
        return;
    }
    std::string why;
    int rc = open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why);
    if (rc == SQLITE_OK) {
        if (!snapshot())
            ENGINE_LOGW(kTag, "no snapshot of %s taken at launch", path_.c_str());
        return;
    }
    if (isDamage(rc)) {
        recoverFromDamage(why);
        return;
    }
    openReadOnlyOrInMemory(why);
}

SqliteStore::~SqliteStore() {
    close();
}

int SqliteStore::open(int flags, std::string* why, bool immutable) {
    const bool readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    int rc = immutable ? sqlite3_open_v2(immutableUri(path_).c_str(), &db_, flags, nullptr)
                       : sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    auto fail = [&](int code) {
        *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        close();
        return code;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // SQLite quietly opens read-only a file (or journal) it may read but not write.
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        *why = "the file cannot be written";
        close();
        return SQLITE_READONLY;
    }
    if (!readOnly) {
        // journal_mode answers with the mode it settled on; anything but wal is worth a line.
        std::string mode;
        rc = firstRow(db_, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK)
            return fail(rc);
        if (mode != "wal")
            ENGINE_LOGW(kTag, "%s runs in journal mode %s", path_.c_str(), mode.c_str());
        // Debian builds SQLite with WAL commits at FULL; NORMAL is what the store promises.
        rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
    }

    // The full check, not quick_check: damaged indexes would let an upsert store a second row
    // under one key. The store holds a few dozen rows, so it costs little (bench_store_open).
    std::string check;
    rc = firstRow(db_, "PRAGMA integrity_check", &check);
    if (rc != SQLITE_OK)
        return fail(rc);
    if (check != kOk) {
        close();
        *why = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }

    if (!readOnly) {
        rc = sqlite3_exec(
            db_, "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value)",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        // A journal or -shm that cannot be written shows only when a write begins: try one.
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_READONLY || sqlite3_db_readonly(db_, "main") == 1) {
            *why = std::string("the file or its journal cannot be written: ") +
                   sqlite3_errstr(rc == SQLITE_OK ? SQLITE_READONLY : rc);
            close();
            return SQLITE_READONLY;
        }
        // A lock held elsewhere passes; each write then answers for itself.
        if (rc != SQLITE_OK)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    rc = prepareStatements();
    if (rc != SQLITE_OK) {
        // A database of some other shape under our name is not ours to write into; a read-only
        // store without the table has simply never been written.
        bool foreign = (rc & 0xff) == SQLITE_ERROR && !readOnly;
        *why = std::string(foreign ? "unexpected layout: " : "") + sqlite3_errmsg(db_);
        close();
        return foreign ? SQLITE_NOTADB : rc;
    }
    return SQLITE_OK;
}

int SqliteStore::prepareStatements() {
    struct {
        const char* sql;
        sqlite3_stmt** statement;
    } const statements[] = {
        {"SELECT value FROM records WHERE key = ?1", &selectStmt_},
        {"INSERT INTO records (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
         &upsertStmt_},
        {"DELETE FROM records WHERE key = ?1", &deleteStmt_},
        {"SELECT key, value FROM records ORDER BY key", &listStmt_},
    };
    for (const auto& s : statements) {
        int rc =
            sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void SqliteStore::close() {
    for (sqlite3_stmt** s : {&selectStmt_, &upsertStmt_, &deleteStmt_, &listStmt_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::recoverFromDamage(const std::string& why) {
    close();
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        if (!pathExists(aside) && !pathExists(aside + "-wal") && !pathExists(aside + "-shm"))
            break;
    }
    // The journal may hold the old file's latest commits: it is kept with the file it belongs to.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path_ + suffix;
        if (!pathExists(from))
            continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            openReadOnlyOrInMemory("cannot move the damaged " + from + " aside");
            return false;
        }
    }
    ENGINE_LOGE(kTag, "%s is unusable (%s); kept as %s", path_.c_str(), why.c_str(), aside.c_str());
    if (!restoreNewestSnapshot())
        ENGINE_LOGE(kTag, "no good snapshot of %s; starting a fresh store", path_.c_str());

    std::string again;
    int rc = open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &again);
    if (rc != SQLITE_OK) {
        openReadOnlyOrInMemory("cannot create " + path_ + " (" + again + ")");
        return false;
    }
    mode_ = UserDefault::Mode::Persistent;
    if (!snapshot())
        ENGINE_LOGW(kTag, "no snapshot of the recovered %s taken", path_.c_str());
    return true;
}

bool SqliteStore::restoreNewestSnapshot() {
    for (const std::string& candidate : {snapshotPath(), previousSnapshotPath()}) {
        std::string why;
        if (!isGoodSnapshot(candidate, &why)) {
            if (pathExists(candidate))
                ENGINE_LOGE(kTag, "snapshot %s is not usable: %s", candidate.c_str(), why.c_str());
            continue;
        }
        sqlite3* from = nullptr;
        sqlite3* to = nullptr;
        int rc = sqlite3_open_v2(candidate.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_open_v2(path_.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc == SQLITE_OK)
            rc = copyDatabase(from, to);
        sqlite3_close(from);
        sqlite3_close(to);
        if (rc != SQLITE_OK) {
            ENGINE_LOGE(kTag, "cannot restore %s: %s", candidate.c_str(), sqlite3_errstr(rc));
            std::remove(path_.c_str());
            continue;
        }
        syncPath(path_, false);
        ENGINE_LOGW(kTag, "restored %s from snapshot %s", path_.c_str(), candidate.c_str());
        return true;
    }
    return false;
}

void SqliteStore::openReadOnlyOrInMemory(const std::string& why) {
    close();
    std::string readOnlyWhy;
    if (isRegularFile(path_) && open(SQLITE_OPEN_READONLY, &readOnlyWhy) == SQLITE_OK) {
        cannotSave(UserDefault::Mode::ReadOnly, why + "; the records are shown read-only");
        return;
    }
    // A WAL file needs its -shm beside it even to be read, which a read-only or full directory
    // cannot give. With no journal holding later commits, the file alone is the whole store.
    if (isRegularFile(path_) && !journalHoldsCommits(path_ + "-wal") &&
        open(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &readOnlyWhy, true) == SQLITE_OK) {
        cannotSave(UserDefault::Mode::ReadOnly, why + "; the records are shown read-only");
        return;
    }
    openInMemory();
    cannotSave(UserDefault::Mode::MemoryOnly, why + "; the records are kept in memory only");
}

void SqliteStore::openInMemory() {
    close();
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        sqlite3_exec(db_, "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                     nullptr, nullptr) != SQLITE_OK ||
        prepareStatements() != SQLITE_OK) {
        ENGINE_LOGE(kTag, "cannot open an in-memory store either; records are dropped");
        close();
    }
}

void SqliteStore::cannotSave(UserDefault::Mode mode, const std::string& reason) {
    mode_ = mode;
    cannotSaveReason_ = "cannot save to " + path_ + ": " + reason;
    ENGINE_LOGE(kTag, "%s; nothing played now is saved", cannotSaveReason_.c_str());
    if (cannotSave_)
        cannotSave_(cannotSaveReason_);
}

std::string SqliteStore::integrityCheck() {
    if (!db_)
        return "not open";
    std::string check;
    int rc = firstRow(db_, "PRAGMA integrity_check", &check);
    return rc == SQLITE_OK ? check : sqlite3_errmsg(db_);
}

bool SqliteStore::snapshot() {
    if (mode_ != UserDefault::Mode::Persistent || !db_)
        return false;
    std::string check = integrityCheck();
    if (check != kOk) {
        ENGINE_LOGE(kTag, "no snapshot of %s: integrity check: %s", path_.c_str(), check.c_str());
        return false;
    }
    const std::string temporary = path_ + ".snapshot.tmp";
    for (const char* suffix : {"", "-journal"})
        std::remove((temporary + suffix).c_str());

    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // No journal and no syncs while the copy is made: an interrupted copy is a temporary file
    // nobody reads, and the finished one is synced once below before it takes its name.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                          nullptr);
    if (rc == SQLITE_OK)
        rc = copyDatabase(db_, to);
    // A plain rollback-journal file: read back later without -wal or -shm beside it.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    std::string why = rc == SQLITE_OK ? "" : (to ? sqlite3_errmsg(to) : sqlite3_errstr(rc));
    if (sqlite3_close(to) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_IOERR;
        why = "closing the copy failed";
    }
    if (rc == SQLITE_OK && !syncPath(temporary, false)) {
        rc = SQLITE_IOERR_FSYNC;
        why = "syncing the copy failed";
    }
    // Only a good snapshot is worth keeping as the previous one; a damaged one is replaced.
    std::string unusable;
    if (rc == SQLITE_OK && isGoodSnapshot(snapshotPath(), &unusable) &&
        std::rename(snapshotPath().c_str(), previousSnapshotPath().c_str()) != 0) {
        rc = SQLITE_IOERR;
        why = "cannot keep the previous snapshot";
    }
    if (rc == SQLITE_OK && std::rename(temporary.c_str(), snapshotPath().c_str()) != 0) {
        rc = SQLITE_IOERR;
        why = "cannot rename the copy into place";
    }
    if (rc != SQLITE_OK) {
        ENGINE_LOGE(kTag, "no snapshot of %s: %s", path_.c_str(), why.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    syncPath(parentOf(path_), true);
    return true;
}

int SqliteStore::stepWrite(const char* key, const Value* value) {
    sqlite3_stmt* statement = value ? upsertStmt_ : deleteStmt_;
    if (!statement)
        return SQLITE_MISUSE;
    StatementUse use(statement);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    if (value && std::holds_alternative<int64_t>(*value)) {
        sqlite3_bind_int64(statement, 2, std::get<int64_t>(*value));
    } else if (value) {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return sqlite3_step(statement);
}

WriteAnswer SqliteStore::write(const char* key, const char* what, const Value* value) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = stepWrite(key, value);
        if (rc == SQLITE_MISUSE)
            break;
        // Kept in memory for this session, or refused by a read-only file: either way not saved,
        // and the host was told once when the store opened.
        if (mode_ != UserDefault::Mode::Persistent)
            return WriteAnswer::Refused;
        if (rc == SQLITE_DONE)
            return WriteAnswer::Saved;
        ENGINE_LOGE(kTag, "%s \"%s\" not saved: %s", what, key, sqlite3_errstr(rc));
        if (attempt > 0 || !isDamage(rc))
            break;
        if (!recoverFromDamage(sqlite3_errstr(rc)))
            break;
    }
    return WriteAnswer::Refused;
}

bool SqliteStore::begin() {
    batchDamage_.clear();
    // IMMEDIATE takes the write lock now: a lock held elsewhere refuses the batch at once
    // instead of at its commit.
    bool begun =
        db_ && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!begun && db_)
        ENGINE_LOGE(kTag, "a batch of %s cannot begin: %s", path_.c_str(), sqlite3_errmsg(db_));
    return begun;
}

bool SqliteStore::stage(const char* key, const char* what, const Value* value) {
    int rc = stepWrite(key, value);
    if (rc == SQLITE_DONE)
        return true;
    ENGINE_LOGE(kTag, "%s \"%s\" not saved, nor its batch: %s", what, key, sqlite3_errstr(rc));
    // Damage is repaired once the transaction is rolled back, not under it.
    if (isDamage(rc))
        batchDamage_ = sqlite3_errstr(rc);
    return false;
}

StoreBackend::BatchEnd SqliteStore::finish(bool commit) {
    bool committed = false;
    if (commit) {
        int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        committed = rc == SQLITE_OK;
        if (!committed) {
            ENGINE_LOGE(kTag, "a batch of %s not saved: %s", path_.c_str(), sqlite3_errstr(rc));
            if (isDamage(rc))
                batchDamage_ = sqlite3_errstr(rc);
        }
    }
    // A failed COMMIT may have ended the transaction itself.
    if (!committed && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!batchDamage_.empty()) {
        const std::string why = batchDamage_;
        batchDamage_.clear();
        recoverFromDamage(why);
        return BatchEnd::Damaged;
    }
    return committed ? BatchEnd::Committed : BatchEnd::Failed;
}

bool SqliteStore::readInteger(const char* key, int64_t* out) {
    if (!selectStmt_)
        return false;
    StatementUse use(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key, -1, SQLITE_STATIC);
    int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW && sqlite3_column_type(selectStmt_, 0) != SQLITE_NULL) {
        *out = sqlite3_column_int64(selectStmt_, 0);
        return true;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ENGINE_LOGE(kTag, "reading \"%s\" failed: %s", key, sqlite3_errstr(rc));
    }
    return false;
}

bool SqliteStore::readString(const char* key, std::string* out) {
    if (!selectStmt_)
        return false;
    StatementUse use(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key, -1, SQLITE_STATIC);
    int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW && sqlite3_column_type(selectStmt_, 0) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt_, 0));
        out->assign(text, static_cast<size_t>(sqlite3_column_bytes(selectStmt_, 0)));
        return true;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ENGINE_LOGE(kTag, "reading \"%s\" failed: %s", key, sqlite3_errstr(rc));
    }
    return false;
}

bool SqliteStore::has(const char* key) {
    if (!selectStmt_)
        return false;
    StatementUse use(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key, -1, SQLITE_STATIC);
    return sqlite3_step(selectStmt_) == SQLITE_ROW;
}

std::map<std::string, StoreBackend::Value> SqliteStore::all() {
    std::map<std::string, Value> records;
    if (!listStmt_)
        return records;
    StatementUse use(listStmt_);
    int rc;
    while ((rc = sqlite3_step(listStmt_)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(listStmt_, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(listStmt_, 0)));
        if (sqlite3_column_type(listStmt_, 1) == SQLITE_INTEGER) {
            records.emplace(std::move(key),
                            static_cast<int64_t>(sqlite3_column_int64(listStmt_, 1)));
        } else {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(listStmt_, 1));
            records.emplace(
                std::move(key),
                std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(listStmt_, 1))));
        }
    }
    if (rc != SQLITE_DONE)
        ENGINE_LOGE(kTag, "listing records failed: %s", sqlite3_errstr(rc));
    return records;
}

void SqliteStore::setDurability(UserDefault::Durability durability) {
    if (!db_)
        return;
    const char* sql = durability == UserDefault::Durability::Full ? "PRAGMA synchronous=FULL"
                                                                  : "PRAGMA synchronous=NORMAL";
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        ENGINE_LOGE(kTag, "%s failed: %s", sql, sqlite3_errmsg(db_));
    }
}

UserDefault::Durability SqliteStore::durability() {
    int level = 0;
    if (db_) {
        sqlite3_exec(
            db_, "PRAGMA synchronous",
            [](void* out, int, char** values, char**) {
                if (values[0])
                    *static_cast<int*>(out) = std::atoi(values[0]);
                return 0;
            },
            &level, nullptr);
    }
    // 0 off, 1 normal, 2 full, 3 extra.
    return level >= 2 ? UserDefault::Durability::Full : UserDefault::Durability::Normal;
}

std::unique_ptr<StoreBackend> openStoreBackend(const std::string& path,
                                               StoreBackend::CannotSave cannotSave) {
    return std::make_unique<SqliteStore>(path, std::move(cannotSave));
}

}  // namespace engine
