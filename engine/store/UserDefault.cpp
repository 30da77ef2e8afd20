#include "engine/store/UserDefault.h"

#include <sqlite3.h>
#include <sys/stat.h>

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

bool pathExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Result codes that mean the file itself is unusable (garbage, damaged pages, not a regular
// file, unreadable), as opposed to a passing condition such as a full disk.
bool isDamage(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
            return true;
        default:
            return false;
    }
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

    std::string why;
    int rc = open(&why);
    if (rc == SQLITE_OK)
        return;
    if (isDamage(rc) && pathExists(path_)) {
        moveAsideAndReopen(why.c_str());
        return;
    }
    ENGINE_LOGE(kTag, "cannot open %s (%s); records are kept in memory only", path_.c_str(),
                why.c_str());
    openInMemory();
}

UserDefault::~UserDefault() {
    close();
}

int UserDefault::open(std::string* why) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        close();
        return code;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // journal_mode answers with the mode it settled on; anything but wal is worth a line.
    std::string mode;
    rc = sqlite3_exec(
        db_, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** values, char**) {
            if (values[0])
                *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &mode, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    if (mode != "wal")
        ENGINE_LOGW(kTag, "%s runs in journal mode %s", path_.c_str(), mode.c_str());
    // Debian builds SQLite with WAL commits at FULL; NORMAL is what the store promises.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);

    std::string check;
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            auto* text = static_cast<std::string*>(out);
            if (text->empty() && values[0])
                *text = values[0];
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    if (check != "ok") {
        close();
        *why = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }

    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    if (!prepareStatements()) {
        // A database of some other shape under our name: not ours to write into.
        *why = std::string("unexpected layout: ") + sqlite3_errmsg(db_);
        close();
        return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

bool UserDefault::prepareStatements() {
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
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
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

bool UserDefault::moveAsideAndReopen(const char* why) {
    close();
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        if (!pathExists(aside) && !pathExists(aside + "-wal") && !pathExists(aside + "-shm"))
            break;
    }
    ENGINE_LOGE(kTag, "%s is unusable (%s); moved to %s, starting a fresh store", path_.c_str(),
                why, aside.c_str());
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        ENGINE_LOGE(kTag, "cannot move %s aside; records are kept in memory only", path_.c_str());
        openInMemory();
        return false;
    }
    // The journal may hold the old file's latest commits: it is kept with the file it belongs to.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string journal = path_ + suffix;
        if (pathExists(journal) && std::rename(journal.c_str(), (aside + suffix).c_str()) != 0 &&
            std::remove(journal.c_str()) != 0) {
            ENGINE_LOGE(kTag, "cannot move %s aside; records are kept in memory only",
                        journal.c_str());
            openInMemory();
            return false;
        }
    }
    std::string again;
    if (open(&again) != SQLITE_OK) {
        ENGINE_LOGE(kTag, "cannot create %s (%s); records are kept in memory only", path_.c_str(),
                    again.c_str());
        openInMemory();
        return false;
    }
    memoryOnly_ = false;
    return true;
}

void UserDefault::openInMemory() {
    close();
    memoryOnly_ = true;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        sqlite3_exec(db_, "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                     nullptr, nullptr) != SQLITE_OK ||
        !prepareStatements()) {
        ENGINE_LOGE(kTag, "cannot open an in-memory store either; records are dropped");
        close();
    }
}

int UserDefault::commit(sqlite3_stmt* statement) {
    StatementUse use(statement);
    return sqlite3_step(statement);
}

bool UserDefault::writeWithRecovery(const char* key, const char* what, const Value* value) {
    if (!key) {
        ENGINE_LOGE(kTag, "%s without a key ignored", what);
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* statement = value ? upsertStmt_ : deleteStmt_;
        if (!statement)
            break;
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (value && std::holds_alternative<int64_t>(*value)) {
            sqlite3_bind_int64(statement, 2, std::get<int64_t>(*value));
        } else if (value) {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        int rc = commit(statement);
        if (rc == SQLITE_DONE) {
            lastWriteOk_ = true;
            return true;
        }
        ENGINE_LOGE(kTag, "%s \"%s\" not saved: %s", what, key, sqlite3_errstr(rc));
        if (attempt > 0 || !isDamage(rc) || !moveAsideAndReopen(sqlite3_errstr(rc)))
            break;
    }
    lastWriteOk_ = false;
    return false;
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

void UserDefault::setIntegerForKey(const char* key, int value) {
    Value v = static_cast<int64_t>(value);
    writeWithRecovery(key, "integer", &v);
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

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    Value v = value;
    writeWithRecovery(key, "text", &v);
}

bool UserDefault::hasKey(const char* key) {
    if (!key || !selectStmt_)
        return false;
    StatementUse use(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key, -1, SQLITE_STATIC);
    return sqlite3_step(selectStmt_) == SQLITE_ROW;
}

void UserDefault::deleteValueForKey(const char* key) {
    writeWithRecovery(key, "erase", nullptr);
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
