#pragma once

#include <string>

#include "engine/store/StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The native backend: every record one row of the table `records` of one SQLite file in WAL
// mode. Opening keeps every healthy file: only proven damage (a file SQLite calls corrupt or no
// database, a failed integrity check, something that is not a file at all) is moved aside, and
// then the newest good snapshot is restored in its place. Any other failure leaves the file
// untouched: the store opens it read-only where it can, else keeps records in memory.
class SqliteStore final : public StoreBackend {
public:
    SqliteStore(std::string filePath, CannotSave cannotSave);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    UserDefault::Mode mode() const override { return mode_; }
    const std::string& cannotSaveReason() const override { return cannotSaveReason_; }
    bool readInteger(const char* key, int64_t* out) override;
    bool readString(const char* key, std::string* out) override;
    bool has(const char* key) override;
    std::map<std::string, Value> all() override;
    WriteAnswer write(const char* key, const char* what, const Value* value) override;
    bool begin() override;
    bool stage(const char* key, const char* what, const Value* value) override;
    BatchEnd finish(bool commit) override;
    bool snapshot() override;
    std::string integrityCheck() override;
    void setDurability(UserDefault::Durability durability) override;
    UserDefault::Durability durability() override;

private:
    std::string snapshotPath() const { return path_ + ".snapshot"; }
    std::string previousSnapshotPath() const { return path_ + ".snapshot.prev"; }
    // SQLITE_OK, or the result code that stopped the opening (with a reason for the log).
    // `immutable` reads the file alone, for a store whose directory cannot hold a -shm.
    int open(int flags, std::string* why, bool immutable = false);
    void close();
    // Moves the damaged file aside and opens the newest good snapshot, or a fresh store.
    bool recoverFromDamage(const std::string& why);
    bool restoreNewestSnapshot();
    void openReadOnlyOrInMemory(const std::string& why);
    void openInMemory();
    void cannotSave(UserDefault::Mode mode, const std::string& reason);
    int prepareStatements();
    int stepWrite(const char* key, const Value* value);

    std::string path_;
    CannotSave cannotSave_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* listStmt_ = nullptr;
    // A write of the open transaction that proved the file damaged: repaired once the
    // transaction is rolled back, not under it.
    std::string batchDamage_;
    UserDefault::Mode mode_ = UserDefault::Mode::Persistent;
    std::string cannotSaveReason_;
};

}  // namespace engine
