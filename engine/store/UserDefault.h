#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What a write answers. Saved: committed to the file. Staged: written inside a batch, kept only
// if the batch's commit answers Saved. Refused: nothing was kept. Tested as a condition it is
// "not refused"; only saved() tells that the value is on the disk.
class WriteAnswer {
public:
    enum Kind : unsigned char { Refused, Staged, Saved };
    constexpr WriteAnswer(Kind kind) : kind_(kind) {}
    constexpr Kind kind() const { return kind_; }
    constexpr bool saved() const { return kind_ == Saved; }
    constexpr explicit operator bool() const { return kind_ != Refused; }
    friend constexpr bool operator==(WriteAnswer, WriteAnswer) = default;

private:
    Kind kind_;
};

// The user-default store: integer and text values by key in one SQLite file. A write outside a
// batch is its own committed transaction, so a process kill loses no write that answered Saved.
// A batch makes several writes one transaction: all of them or none survive a kill.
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

    // Writes committed together or not at all, while it lives. The first batch opened on a store
    // begins a transaction; one opened inside it joins that transaction. commit() ends it: the
    // outermost answers Saved once everything written inside is on the disk, a joined one
    // answers Staged (its outermost batch decides) and either answers Refused, with every write
    // of the whole batch undone, once any write inside was refused. A batch that ends without
    // commit() is abandoned: the whole transaction is rolled back. Reads inside see its writes.
    // A batch ends before its store is closed.
    class Batch {
    public:
        explicit Batch(UserDefault* store = getInstance());
        ~Batch();
        [[nodiscard]] WriteAnswer commit();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefault* store_;
        bool ended_ = false;
    };
    bool inBatch() const { return batchDepth_ > 0; }

    int getIntegerForKey(const char* key, int defaultValue = 0);
    // Saved once committed to the file; inside a batch Staged (or Refused). A store that cannot
    // save (read-only, in memory) answers Refused.
    [[nodiscard]] WriteAnswer setIntegerForKey(const char* key, int value);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");
    [[nodiscard]] WriteAnswer setStringForKey(const char* key, const std::string& value);
    bool hasKey(const char* key);
    [[nodiscard]] WriteAnswer deleteValueForKey(const char* key);
    // Every set already commits; kept for callers that flush explicitly.
    void flush() {}

#ifdef PLUMVALE_FAULT_POINTS
    // Test builds only: the process ends with _exit(kFaultExitStatus) just before its n-th store
    // step, counted from now: a record write, or the commit of a batch that wrote anything.
    // 0 turns it off. steps() tells how many steps were taken since it was last set.
    static constexpr int kFaultExitStatus = 86;
    static void stopBeforeStep(long long n);
    static long long steps();
#endif

    // Every record with its value, ordered by key (the simulator's state dump).
    std::map<std::string, Value> allRecords();

    // Copies the store, once it passes the integrity check, into <file>.snapshot: written under a
    // temporary name, synced and renamed, the previous one kept as <file>.snapshot.prev. Done
    // after every successful open; the host calls it on every background hook. False when the
    // store is not persistent, fails the check, is inside a batch (a snapshot holds committed
    // records only), or the copy could not be written.
    [[nodiscard]] bool snapshot();
    std::string snapshotPath() const {
        return path_ + ".snapshot";
    }
    std::string previousSnapshotPath() const {
        return path_ + ".snapshot.prev";
    }

    // The full integrity check of the open store ("ok" when healthy).
    std::string integrityCheck();

    const std::string& filePath() const {
        return path_;
    }
    // False after a write that could not be committed (logged); the game goes on.
    bool lastWriteSucceeded() const {
        return lastWriteOk_;
    }
    Mode mode() const {
        return mode_;
    }
    bool isPersistent() const {
        return mode_ == Mode::Persistent;
    }
    bool isReadOnly() const {
        return mode_ == Mode::ReadOnly;
    }
    bool isMemoryOnly() const {
        return mode_ == Mode::MemoryOnly;
    }
    // Why the store cannot save; empty while persistent.
    const std::string& cannotSaveReason() const {
        return cannotSaveReason_;
    }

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
    WriteAnswer writeWithRecovery(const char* key, const char* what, const Value* value);
    int stepWrite(const char* key, const Value* value);
    void beginBatch();
    WriteAnswer endBatch(bool commit);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* listStmt_ = nullptr;
    bool lastWriteOk_ = true;
    // The batch: how deep, whether its transaction began, whether a write inside was refused
    // (then it can only roll back) and whether that refusal proved the file damaged.
    int batchDepth_ = 0;
    bool batchBegun_ = false;
    bool batchRefused_ = false;
    bool batchWrote_ = false;
    std::string batchDamage_;
    Mode mode_ = Mode::Persistent;
    std::string cannotSaveReason_;
};

}  // namespace engine
