#include "engine/store/UserDefault.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kFileName = "UserDefault.sqlite";
constexpr int kBusyTimeoutMs = 250;

std::unique_ptr<UserDefault>& shared() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

constexpr const char* kOk = "ok";

UserDefault::CannotSaveListener& cannotSaveListener() {
    static UserDefault::CannotSaveListener listener;
    return listener;
}

bool pathExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// An empty -wal (one a failed open just created) holds nothing the file lacks.
bool journalHoldsCommits(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && info.st_size > 0;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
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

// The first row of a PRAGMA that answers text (journal_mode, integrity_check).
int firstRow(sqlite3* db, const char* sql, std::string* out) {
    out->clear();
    return sqlite3_exec(
        db, sql,
        [](void* text, int, char** values, char**) {
            auto* first = static_cast<std::string*>(text);
            if (first->empty() && values[0])
                *first = values[0];
            return 0;
        },
        out, nullptr);
}

// Writes a file's data and its directory entry to the disk, so a rename that follows is durable.
bool syncPath(const std::string& path, bool directory) {
    int fd = ::open(path.c_str(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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

std::string parentOf(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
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

// Copies every page of one open database into another with SQLite's online backup.
int copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(backup, -1);
    int finished = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? finished : rc;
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

int clampToInt(sqlite3_int64 value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void UserDefault::setCannotSaveListener(CannotSaveListener listener) {
    cannotSaveListener() = std::move(listener);
    UserDefault* store = shared().get();
    if (store && !store->isPersistent() && cannotSaveListener())
        cannotSaveListener()(store->cannotSaveReason_);
}

UserDefault* UserDefault::getInstance() {
    if (!shared())
        shared().reset(new UserDefault(defaultFilePath()));
    return shared().get();
}

void UserDefault::destroyInstance() {
    shared().reset();
}

UserDefault* UserDefault::openAt(const std::string& filePath) {
    shared().reset();
    shared().reset(new UserDefault(filePath));
    return shared().get();
}

std::string UserDefault::defaultFilePath() {
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

UserDefault::UserDefault(std::string filePath) : path_(std::move(filePath)) {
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

UserDefault::~UserDefault() {
    close();
}

int UserDefault::open(int flags, std::string* why, bool immutable) {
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

int UserDefault::prepareStatements() {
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

void UserDefault::close() {
    for (sqlite3_stmt** s : {&selectStmt_, &upsertStmt_, &deleteStmt_, &listStmt_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

bool UserDefault::recoverFromDamage(const std::string& why) {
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
    mode_ = Mode::Persistent;
    if (!snapshot())
        ENGINE_LOGW(kTag, "no snapshot of the recovered %s taken", path_.c_str());
    return true;
}

bool UserDefault::restoreNewestSnapshot() {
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

void UserDefault::openReadOnlyOrInMemory(const std::string& why) {
    close();
    std::string readOnlyWhy;
    if (isRegularFile(path_) && open(SQLITE_OPEN_READONLY, &readOnlyWhy) == SQLITE_OK) {
        cannotSave(Mode::ReadOnly, why + "; the records are shown read-only");
        return;
    }
    // A WAL file needs its -shm beside it even to be read, which a read-only or full directory
    // cannot give. With no journal holding later commits, the file alone is the whole store.
    if (isRegularFile(path_) && !journalHoldsCommits(path_ + "-wal") &&
        open(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &readOnlyWhy, true) == SQLITE_OK) {
        cannotSave(Mode::ReadOnly, why + "; the records are shown read-only");
        return;
    }
    openInMemory();
    cannotSave(Mode::MemoryOnly, why + "; the records are kept in memory only");
}

void UserDefault::openInMemory() {
    close();
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        sqlite3_exec(db_, "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                     nullptr, nullptr) != SQLITE_OK ||
        prepareStatements() != SQLITE_OK) {
        ENGINE_LOGE(kTag, "cannot open an in-memory store either; records are dropped");
        close();
    }
}

void UserDefault::cannotSave(Mode mode, const std::string& reason) {
    mode_ = mode;
    cannotSaveReason_ = "cannot save to " + path_ + ": " + reason;
    ENGINE_LOGE(kTag, "%s; nothing played now is saved", cannotSaveReason_.c_str());
    if (cannotSaveListener())
        cannotSaveListener()(cannotSaveReason_);
}

std::string UserDefault::integrityCheck() {
    if (!db_)
        return "not open";
    std::string check;
    int rc = firstRow(db_, "PRAGMA integrity_check", &check);
    return rc == SQLITE_OK ? check : sqlite3_errmsg(db_);
}

bool UserDefault::snapshot() {
    if (mode_ != Mode::Persistent || !db_)
        return false;
    if (batchDepth_ > 0) {
        ENGINE_LOGE(kTag, "no snapshot of %s inside a batch", path_.c_str());
        return false;
    }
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

#ifdef PLUMVALE_FAULT_POINTS
namespace {

long long& stopAtStep() {
    static long long n = 0;
    return n;
}
long long& stepsTaken() {
    static long long n = 0;
    return n;
}

}  // namespace

void UserDefault::stopBeforeStep(long long n) {
    stopAtStep() = n;
    stepsTaken() = 0;
}

long long UserDefault::steps() {
    return stepsTaken();
}
#endif

namespace {

// One step of the store (a write, a batch's commit); where a test build may stop the process.
void step() {
#ifdef PLUMVALE_FAULT_POINTS
    if (++stepsTaken() == stopAtStep())
        _exit(UserDefault::kFaultExitStatus);
#endif
}

}  // namespace

int UserDefault::stepWrite(const char* key, const Value* value) {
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

WriteAnswer UserDefault::writeWithRecovery(const char* key, const char* what, const Value* value) {
    lastWriteOk_ = false;
    if (!key) {
        ENGINE_LOGE(kTag, "%s without a key ignored", what);
        return WriteAnswer::Refused;
    }
    if (batchDepth_ > 0) {
        // One refused write dooms the batch: nothing more is staged on a transaction that can
        // only roll back.
        if (!batchBegun_ || batchRefused_)
            return WriteAnswer::Refused;
        step();
        batchWrote_ = true;
        int rc = stepWrite(key, value);
        if (rc != SQLITE_DONE) {
            ENGINE_LOGE(kTag, "%s \"%s\" not saved, nor its batch: %s", what, key,
                        sqlite3_errstr(rc));
            batchRefused_ = true;
            // Damage is repaired once the transaction is rolled back, not under it.
            if (isDamage(rc))
                batchDamage_ = sqlite3_errstr(rc);
            return WriteAnswer::Refused;
        }
        // Kept in memory for this session, or nothing at all: the batch answers Refused too.
        if (mode_ != Mode::Persistent)
            return WriteAnswer::Refused;
        lastWriteOk_ = true;
        return WriteAnswer::Staged;
    }
    step();
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = stepWrite(key, value);
        if (rc == SQLITE_MISUSE)
            break;
        // Kept in memory for this session, or refused by a read-only file: either way not saved,
        // and the host was told once when the store opened.
        if (mode_ != Mode::Persistent)
            return WriteAnswer::Refused;
        if (rc == SQLITE_DONE) {
            lastWriteOk_ = true;
            return WriteAnswer::Saved;
        }
        ENGINE_LOGE(kTag, "%s \"%s\" not saved: %s", what, key, sqlite3_errstr(rc));
        if (attempt > 0 || !isDamage(rc))
            break;
        if (!recoverFromDamage(sqlite3_errstr(rc)))
            break;
    }
    return WriteAnswer::Refused;
}

UserDefault::Batch::Batch(UserDefault* store) : store_(store) {
    if (store_)
        store_->beginBatch();
}

UserDefault::Batch::~Batch() {
    if (store_ && !ended_)
        static_cast<void>(store_->endBatch(false));
}

WriteAnswer UserDefault::Batch::commit() {
    if (!store_ || ended_)
        return WriteAnswer::Refused;
    ended_ = true;
    return store_->endBatch(true);
}

void UserDefault::beginBatch() {
    if (batchDepth_++ > 0)
        return;
    batchRefused_ = false;
    batchWrote_ = false;
    batchDamage_.clear();
    // IMMEDIATE takes the write lock now: a lock held elsewhere refuses the batch at once
    // instead of at its commit.
    batchBegun_ =
        db_ && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!batchBegun_ && db_)
        ENGINE_LOGE(kTag, "a batch of %s cannot begin: %s", path_.c_str(), sqlite3_errmsg(db_));
}

WriteAnswer UserDefault::endBatch(bool commit) {
    if (batchDepth_ == 0)
        return WriteAnswer::Refused;
    if (!commit)
        batchRefused_ = true;
    if (--batchDepth_ > 0)
        return batchRefused_ || !batchBegun_ ? WriteAnswer::Refused : WriteAnswer::Staged;
    if (!batchBegun_)
        return WriteAnswer::Refused;
    batchBegun_ = false;
    bool committed = false;
    if (!batchRefused_) {
        if (batchWrote_)
            step();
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
        return WriteAnswer::Refused;
    }
    lastWriteOk_ = committed && mode_ == Mode::Persistent;
    return lastWriteOk_ ? WriteAnswer::Saved : WriteAnswer::Refused;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    if (!key || !selectStmt_)
        return defaultValue;
    StatementUse use(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key, -1, SQLITE_STATIC);
    int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW && sqlite3_column_type(selectStmt_, 0) != SQLITE_NULL) {
        return clampToInt(sqlite3_column_int64(selectStmt_, 0));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ENGINE_LOGE(kTag, "reading \"%s\" failed: %s", key, sqlite3_errstr(rc));
    }
    return defaultValue;
}

WriteAnswer UserDefault::setIntegerForKey(const char* key, int value) {
    Value v = static_cast<int64_t>(value);
    return writeWithRecovery(key, "integer", &v);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    if (!key || !selectStmt_)
        return defaultValue;
    StatementUse use(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key, -1, SQLITE_STATIC);
    int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW && sqlite3_column_type(selectStmt_, 0) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt_, 0));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(selectStmt_, 0)));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ENGINE_LOGE(kTag, "reading \"%s\" failed: %s", key, sqlite3_errstr(rc));
    }
    return defaultValue;
}

WriteAnswer UserDefault::setStringForKey(const char* key, const std::string& value) {
    Value v = value;
    return writeWithRecovery(key, "text", &v);
}

bool UserDefault::hasKey(const char* key) {
    if (!key || !selectStmt_)
        return false;
    StatementUse use(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key, -1, SQLITE_STATIC);
    return sqlite3_step(selectStmt_) == SQLITE_ROW;
}

WriteAnswer UserDefault::deleteValueForKey(const char* key) {
    return writeWithRecovery(key, "erase", nullptr);
}

std::map<std::string, UserDefault::Value> UserDefault::allRecords() {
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

void UserDefault::setDurability(Durability durability) {
    if (!db_)
        return;
    const char* sql =
        durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        ENGINE_LOGE(kTag, "%s failed: %s", sql, sqlite3_errmsg(db_));
    }
}

UserDefault::Durability UserDefault::durability() {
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
    return level >= 2 ? Durability::Full : Durability::Normal;
}

}  // namespace engine
