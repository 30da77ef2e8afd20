#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The user-default store: integer and text values by key in one SQLite file. Every set is its own
// committed transaction, so a process kill loses no write that returned true.
//
// Opening keeps every healthy file: only proven damage (a file SQLite calls corrupt or no
// database, a failed integrity check, something that is not a file at all) is moved aside, and
// then the newest good snapshot is restored in its place. Any other failure (no descriptor free,
// a journal owned by someone else, a read-only or full directory, a lock held elsewhere) leaves
// the file untouched: the store opens it read-only where it can, else keeps records in memory,
// and in both cases every write answers false. The next launch, with the cause gone, opens it.
class UserDefault {
public:
    using Value = std::variant<int64_t, std::string>;

    // How long a commit waits for the disk. Normal (the default) loses nothing to a process kill;
    // a power loss may roll back the last commits. Full also survives a power loss, at one fsync
    // per commit.
    enum class Durability { Normal, Full };

    // Where the records are kept: only Persistent saves anything.
    enum class Mode { Persistent, ReadOnly, MemoryOnly };

    // Told once per opened store when it cannot save (read-only or in memory), with the reason;
    // the host shows it to the player. Installing a listener while the shared store already
    // cannot save tells it at once.
    using CannotSaveListener = std::function<void(const std::string& reason)>;
    static void setCannotSaveListener(CannotSaveListener listener);

    // The shared store, opened on first use at <writable directory>/UserDefault.sqlite.
    static UserDefault* getInstance();
    // Closes the shared store; the next getInstance() opens it again (tests, restart).
    static void destroyInstance();
    // Opens the shared store at an explicit file path (tests and the simulator).
    static UserDefault* openAt(const std::string& filePath);
    // <FileUtils writable path>UserDefault.sqlite; the current directory until a host sets it.
    static std::string defaultFilePath();

    int getIntegerForKey(const char* key, int defaultValue = 0);
    // True only when the value was committed to the file.
    [[nodiscard]] bool setIntegerForKey(const char* key, int value);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");
    [[nodiscard]] bool setStringForKey(const char* key, const std::string& value);
    bool hasKey(const char* key);
    [[nodiscard]] bool deleteValueForKey(const char* key);
    // Every set already commits; kept for callers that flush explicitly.
    void flush() {}

    // Every record with its value, ordered by key (the simulator's state dump).
    std::map<std::string, Value> allRecords();

    // Copies the store, once it passes the integrity check, into <file>.snapshot: written under a
    // temporary name, synced and renamed, the previous one kept as <file>.snapshot.prev. Done
    // after every successful open; the host calls it on every background hook. False when the
    // store is not persistent, fails the check, or the copy could not be written.
    [[nodiscard]] bool snapshot();
    std::string snapshotPath() const { return path_ + ".snapshot"; }
    std::string previousSnapshotPath() const { return path_ + ".snapshot.prev"; }

    // The full integrity check of the open store ("ok" when healthy).
    std::string integrityCheck();

    const std::string& filePath() const { return path_; }
    // False after a write that could not be committed (logged); the game goes on.
    bool lastWriteSucceeded() const { return lastWriteOk_; }
    Mode mode() const { return mode_; }
    bool isPersistent() const { return mode_ == Mode::Persistent; }
    bool isReadOnly() const { return mode_ == Mode::ReadOnly; }
    bool isMemoryOnly() const { return mode_ == Mode::MemoryOnly; }
    // Why the store cannot save; empty while persistent.
    const std::string& cannotSaveReason() const { return cannotSaveReason_; }

    void setDurability(Durability durability);
    // Read back from the connection, so it tells what SQLite actually applies.
    Durability durability();

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    explicit UserDefault(std::string filePath);
    // SQLITE_OK, or the result code that stopped the opening (with a reason for the log).
    // `immutable` reads the file alone, for a store whose directory cannot hold a -shm.
    int open(int flags, std::string* why, bool immutable = false);
    void close();
    // Moves the damaged file aside and opens the newest good snapshot, or a fresh store.
    bool recoverFromDamage(const std::string& why);
    bool restoreNewestSnapshot();
    void openReadOnlyOrInMemory(const std::string& why);
    void openInMemory();
    void cannotSave(Mode mode, const std::string& reason);
    int prepareStatements();
    bool writeWithRecovery(const char* key, const char* what, const Value* value);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* listStmt_ = nullptr;
    bool lastWriteOk_ = true;
    Mode mode_ = Mode::Persistent;
    std::string cannotSaveReason_;
};

}  // namespace engine
