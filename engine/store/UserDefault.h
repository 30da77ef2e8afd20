#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The user-default store: integer and text values by key in one SQLite file. Every set is its own
// committed transaction, so a process kill loses no write that returned. A corrupt or unreadable
// file is moved aside (kept for recovery), logged, and a fresh store is opened in its place.
class UserDefault {
public:
    using Value = std::variant<int64_t, std::string>;

    // How long a commit waits for the disk. Normal (the default) loses nothing to a process kill;
    // a power loss may roll back the last commits. Full also survives a power loss, at one fsync
    // per commit.
    enum class Durability { Normal, Full };

    // The shared store, opened on first use at <writable directory>/UserDefault.sqlite.
    static UserDefault* getInstance();
    // Closes the shared store; the next getInstance() opens it again (tests, restart).
    static void destroyInstance();
    // Opens the shared store at an explicit file path (tests and the simulator).
    static UserDefault* openAt(const std::string& filePath);
    // <FileUtils writable path>UserDefault.sqlite; the current directory until a host sets it.
    static std::string defaultFilePath();

    int getIntegerForKey(const char* key, int defaultValue = 0);
    void setIntegerForKey(const char* key, int value);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");
    void setStringForKey(const char* key, const std::string& value);
    bool hasKey(const char* key);
    void deleteValueForKey(const char* key);
    // Every set already commits; kept for callers that flush explicitly.
    void flush() {}

    // Every record with its value, ordered by key (the simulator's state dump).
    std::map<std::string, Value> allRecords();

    const std::string& filePath() const { return path_; }
    // False after a write that could not be committed (logged); the game goes on.
    bool lastWriteSucceeded() const { return lastWriteOk_; }
    // True when no file could be opened at all and records live only in memory until exit.
    bool isMemoryOnly() const { return memoryOnly_; }

    void setDurability(Durability durability);
    // Read back from the connection, so it tells what SQLite actually applies.
    Durability durability();

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    explicit UserDefault(std::string filePath);
    // SQLITE_OK, or the result code that stopped the opening (with a reason for the log).
    int open(std::string* why);
    void close();
    bool moveAsideAndReopen(const char* why);
    void openInMemory();
    bool prepareStatements();
    // Steps a write statement whose parameters are bound; SQLITE_DONE on success.
    int commit(sqlite3_stmt* statement);
    bool writeWithRecovery(const char* key, const char* what, const Value* value);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* listStmt_ = nullptr;
    bool lastWriteOk_ = true;
    bool memoryOnly_ = false;
};

}  // namespace engine
