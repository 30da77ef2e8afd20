/*
 * Exercises a SQLite-backed key-value store through its own calls, then confirms the results with
 * separate database connections or by comparing raw file bytes. The fixture gives each test a new
 * temporary directory and gathers error-level log messages, so a test can also check how loudly
 * the store complained. Because the store is reached through one shared instance, tests destroy it
 * and open it again whenever a value has to come from disk rather than from memory. The later
 * tests damage files, make the disk refuse writes or leave no place to write, and check what is
 * kept, moved aside, restored or reported.
 */
#include "engine/store/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FailingVfs.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes compare exactly; a file that does not exist gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream truncates the old content and is closed at the end of this statement,
    // so the bytes are in the file before the next call opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// What a second, independent connection sees in the file: proof that a write was committed.
struct RawRecord {
    // SQLite's own name for the stored kind, such as "integer" or "text".
    std::string type;
    // The value converted to text, so an integer 9 arrives here as "9"; only the type field tells
    // the two apart.
    std::string text;
};

// Opens the file read-only, so looking cannot change what is being checked. An absent key and a
// file that does not open both give an empty list, which is why callers check the size or use at()
// before reading a row.
std::vector<RawRecord> rawLookup(const std::string& file, const std::string& key) {
    std::vector<RawRecord> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM records WHERE key = ?1", -1, &s,
                           nullptr);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // The text is fetched before its byte count because the fetch converts an integer to
            // text, and the count must be that of the converted form. Passing the length keeps
            // values with an embedded nul whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)))});
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

std::string rawJournalMode(const std::string& file) {
    sqlite3* db = nullptr;
    std::string mode;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, "PRAGMA journal_mode",
        [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) = v[0] ? v[0] : "";
            return 0;
        },
        &mode, nullptr);
    sqlite3_close(db);
    return mode;
}

// The store instance and the log sink both outlive a single test, so setup and teardown install
// and remove them around each one.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/plumvale-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = (dir_ / "UserDefault.sqlite").string();
        // Only Error and above are collected: a warning does not break a test that expects errors_
        // to be empty.
        setLogSink([this](LogPriority p, std::string_view, std::string_view message) {
            if (p >= LogPriority::Error)
                errors_.emplace_back(message);
        });
    }
    void TearDown() override {
        // The store is closed first, while its directory still exists, and only then is the
        // directory removed.
        UserDefault::destroyInstance();
        setLogSink({});
        std::error_code ignored;
        // Removal needs owner rights on the directory. Both calls take an error code, so a cleanup
        // failure does not throw out of teardown.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    // Callers must go on with the returned pointer, since the instance they held before has been
    // destroyed.
    UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::openAt(file_);
    }

    fs::path dir_;
    std::string file_;
    std::vector<std::string> errors_;
};

}  // namespace

TEST_F(UserDefaultTest, ValuesSurviveAReopenWithTheirKinds) {
    UserDefault* store = UserDefault::openAt(file_);
    EXPECT_TRUE(store->setIntegerForKey("file_boot_count", 3));
    EXPECT_TRUE(store->setIntegerForKey("lowest", INT_MIN));
    EXPECT_TRUE(store->setIntegerForKey("highest", INT_MAX));
    // Far above INT_MAX (2147483647), so a number this large has to travel as a string.
    EXPECT_TRUE(store->setStringForKey("gamescore_file", "9000000000000000000"));
    // The explicit length 3 keeps the nul and the "b"; built from the literal alone, the string
    // would stop after "a".
    EXPECT_TRUE(store->setStringForKey("with nul", std::string("a\0b", 3)));
    EXPECT_TRUE(store->setStringForKey("utf8", "万億兆京"));
    EXPECT_TRUE(store->setIntegerForKey("file_boot_count", 4));  // overwrite keeps one record

    store = reopen();
    EXPECT_EQ(store->getIntegerForKey("file_boot_count"), 4);
    EXPECT_EQ(store->getIntegerForKey("lowest"), INT_MIN);
    EXPECT_EQ(store->getIntegerForKey("highest"), INT_MAX);
    EXPECT_EQ(store->getStringForKey("gamescore_file"), "9000000000000000000");
    EXPECT_EQ(store->getStringForKey("with nul"), std::string("a\0b", 3));
    EXPECT_EQ(store->getStringForKey("utf8"), "万億兆京");
    EXPECT_TRUE(errors_.empty());

    // Integers are the store's integers and texts its texts, not one coerced into the other.
    auto boot = rawLookup(file_, "file_boot_count");
    // Two writes to this key must leave one row. It is an ASSERT because the next line indexes
    // into the result.
    ASSERT_EQ(boot.size(), 1u);
    EXPECT_EQ(boot[0].type, "integer");
    EXPECT_EQ(rawLookup(file_, "gamescore_file").at(0).type, "text");
}

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaultAndEraseRemoves) {
    UserDefault* store = UserDefault::openAt(file_);
    EXPECT_EQ(store->getIntegerForKey("nothing"), 0);
    EXPECT_EQ(store->getIntegerForKey("nothing", 7), 7);
    EXPECT_EQ(store->getStringForKey("nothing", "fallback"), "fallback");
    EXPECT_FALSE(store->hasKey("nothing"));

    EXPECT_TRUE(store->setIntegerForKey("zero", 0));
    EXPECT_TRUE(store->hasKey("zero"));
    // A stored 0 is a value, not an absence, so the default 7 must not replace it.
    EXPECT_EQ(store->getIntegerForKey("zero", 7), 0);
    EXPECT_TRUE(store->deleteValueForKey("zero"));
    EXPECT_FALSE(store->hasKey("zero"));
    // Reading through a new instance shows that the erase reached the file and not just the open
    // store.
    EXPECT_EQ(reopen()->getIntegerForKey("zero", 7), 7);
}

TEST_F(UserDefaultTest, ReadingAcrossKinds) {
    UserDefault* store = UserDefault::openAt(file_);
    EXPECT_TRUE(store->setIntegerForKey("int", -42));
    EXPECT_TRUE(store->setStringForKey("digits", "123abc"));
    EXPECT_TRUE(store->setStringForKey("letters", "abc"));
    EXPECT_EQ(store->getStringForKey("int"), "-42");
    // Leading digits are read and the rest dropped, so "123abc" gives 123. "abc" has none and
    // gives 0, not the default 5, because the default is for absent keys.
    EXPECT_EQ(store->getIntegerForKey("digits"), 123);
    EXPECT_EQ(store->getIntegerForKey("letters", 5), 0);
}

TEST_F(UserDefaultTest, KeysAndValuesAreDataNeverSql) {
    UserDefault* store = UserDefault::openAt(file_);
    // If the key were pasted into a statement, its quote and parenthesis would close the value
    // list and the DROP would run.
    const char* hostile = "x'); DROP TABLE records; --";
    EXPECT_TRUE(store->setStringForKey(hostile, "'; DELETE FROM records; --"));
    EXPECT_TRUE(store->setIntegerForKey("plain", 1));
    store = reopen();
    EXPECT_EQ(store->getStringForKey(hostile), "'; DELETE FROM records; --");
    EXPECT_EQ(store->getIntegerForKey("plain"), 1);
    EXPECT_EQ(store->allRecords().size(), 2u);
}

TEST_F(UserDefaultTest, AllRecordsListsEveryKeyInOrderWithItsKind) {
    UserDefault* store = UserDefault::openAt(file_);
    // Inserted as b, a, c so that the sorted result cannot come from insertion order. "-5" looks
    // like a number but must be listed as a string.
    EXPECT_TRUE(store->setStringForKey("b_text", "-5"));
    EXPECT_TRUE(store->setIntegerForKey("a_int", 12));
    EXPECT_TRUE(store->setIntegerForKey("c_int", -1));
    auto records = store->allRecords();
    std::vector<std::string> keys;
    for (const auto& [key, value] : records)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a_int", "b_text", "c_int"}));
    EXPECT_EQ(records["a_int"], UserDefault::Value(int64_t{12}));
    EXPECT_EQ(records["b_text"], UserDefault::Value(std::string("-5")));
    EXPECT_EQ(records["c_int"], UserDefault::Value(int64_t{-1}));
}

TEST_F(UserDefaultTest, RunsInWalWithNormalSyncUnlessToldOtherwise) {
    UserDefault* store = UserDefault::openAt(file_);
    EXPECT_TRUE(store->setIntegerForKey("k", 1));
    EXPECT_EQ(rawJournalMode(file_), "wal");
    EXPECT_EQ(store->durability(), UserDefault::Durability::Normal);
    store->setDurability(UserDefault::Durability::Full);
    EXPECT_EQ(store->durability(), UserDefault::Durability::Full);
    // Durability belongs to the open instance: Full is not stored, and the next open starts at
    // Normal again.
    EXPECT_EQ(reopen()->durability(), UserDefault::Durability::Normal);
}

TEST_F(UserDefaultTest, EverySetIsCommittedWhenItReturns) {
    UserDefault* store = UserDefault::openAt(file_);
    EXPECT_TRUE(store->setIntegerForKey("file_boot_count", 9));
    // Another connection sees it while the store is still open: no pending transaction.
    auto rows = rawLookup(file_, "file_boot_count");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "9");
    // A SQLite connection must not be carried across fork, so the store is closed here and the
    // child opens its own.
    UserDefault::destroyInstance();

    // A process killed right after a set loses nothing.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault* inChild = UserDefault::openAt(file_);
        EXPECT_TRUE(inChild->setStringForKey("gamescore_file", "77"));
        // SIGKILL cannot be caught, so no destructor or close runs in the child; only what the set
        // had already committed can be in the file.
        raise(SIGKILL);
        // Reached only if raise returns; the parent's WIFSIGNALED check would then fail.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(UserDefault::openAt(file_)->getStringForKey("gamescore_file"), "77");
}

namespace {

struct Damage {
    const char* name;
    // Puts something unusable at the given path, which must be free or replaceable when this is
    // called.
    void (*make)(const fs::path& file);
};

// The bytes follow a formula, so every run sees the same content: index 0 gives 7, index 1 gives
// 138, index 2 gives 269 % 251 = 18. The first byte already differs from the "S" that starts a
// SQLite file.
void makeGarbage(const fs::path& file) {
    std::string bytes(8192, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    writeFile(file, bytes);
}

void makeDirectory(const fs::path& file) {
    fs::create_directory(file);
}

void makeTruncatedHeader(const fs::path& file) {
    // The 26 bytes are the 16-byte SQLite magic with its nul, two more header bytes, "garbage" and
    // the literal's closing nul. The explicit length is needed because of the nuls inside, and the
    // file ends well short of the 100-byte header.
    writeFile(file, std::string("SQLite format 3\0\x10\x00garbage", 26));
}

// A real store whose data pages were overwritten: the header is fine, the tree is not.
void makeDamagedPages(const fs::path& file) {
    {
        UserDefault* store = UserDefault::openAt(file.string());
        // 400 values of 40 bytes are at least 16000 bytes, so the records spread well past the
        // region left intact below.
        for (int i = 0; i < 400; ++i) {
            EXPECT_TRUE(
                store->setStringForKey(("key" + std::to_string(i)).c_str(), std::string(40, 'v')));
        }
        // Closing the last connection folds the WAL journal into the main file, so the bytes read
        // next contain the records.
        UserDefault::destroyInstance();
    }
    std::string bytes = readFile(file);
    // Overwrites offsets 4196, 4203, 4210 and so on, leaving everything before 4196 as SQLite
    // wrote it.
    for (size_t i = 4096 + 100; i < bytes.size(); i += 7)
        bytes[i] = '\xA5';
    writeFile(file, bytes);
}

}  // namespace

TEST_F(UserDefaultTest, UnusableFilesAreMovedAsideAndAFreshStoreOpens) {
    const Damage cases[] = {{"garbage", makeGarbage},
                            {"directory", makeDirectory},
                            {"truncated header", makeTruncatedHeader},
                            {"damaged pages", makeDamagedPages}};
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Closing the store and emptying the directory lets every case start clean, so the moved
        // file is .corrupt-1 each time.
        UserDefault::destroyInstance();
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
        damage.make(file_);
        // The directory case has no bytes to compare, so it leaves this empty and skips the
        // content check further down.
        std::string before = fs::is_regular_file(file_) ? readFile(file_) : "";
        errors_.clear();

        UserDefault* store = UserDefault::openAt(file_);
        EXPECT_FALSE(store->isMemoryOnly());
        EXPECT_FALSE(errors_.empty());
        const std::string aside = file_ + ".corrupt-1";
        ASSERT_TRUE(fs::exists(aside));
        if (!before.empty()) {
            EXPECT_EQ(readFile(aside), before);
        }

        EXPECT_TRUE(store->setIntegerForKey("file_boot_count", 1));
        EXPECT_TRUE(store->lastWriteSucceeded());
        EXPECT_EQ(reopen()->getIntegerForKey("file_boot_count"), 1);
    }
}

TEST_F(UserDefaultTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
    makeGarbage(file_ + ".corrupt-1");
    // A number counts as taken even when only a journal uses it. With 1 held by a main file and 2
    // by this journal, the two damaged files must go to 3 and 4.
    writeFile(file_ + ".corrupt-2-wal", "an older journal");
    writeFile(file_, "first damage");
    UserDefault::openAt(file_);
    UserDefault::destroyInstance();
    writeFile(file_, "second damage");
    UserDefault::openAt(file_);

    EXPECT_EQ(readFile(file_ + ".corrupt-2-wal"), "an older journal");
    EXPECT_EQ(readFile(file_ + ".corrupt-3"), "first damage");
    EXPECT_EQ(readFile(file_ + ".corrupt-4"), "second damage");
}

TEST_F(UserDefaultTest, AJournalLeftBesideAnUnusableFileGoesAsideWithIt) {
    // A real journal holding a committed record, beside a main "file" that is no database.
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir_ / "other.sqlite").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                     "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value);"
                     "INSERT INTO records VALUES ('ghost', 1);",
                     nullptr, nullptr, nullptr);
        // Copied while the connection is still open, because closing the last one would checkpoint
        // the journal and delete it. Automatic checkpoints are off for the same reason: the record
        // has to stay in the journal.
        fs::copy_file(dir_ / "other.sqlite-wal", file_ + "-wal");
        sqlite3_close(db);
    }
    makeDirectory(file_);

    UserDefault* store = UserDefault::openAt(file_);
    EXPECT_TRUE(fs::is_directory(file_ + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(file_ + ".corrupt-1-wal"));
    // The journal holds committed records of the old file: it is part of what is kept.
    EXPECT_FALSE(store->hasKey("ghost"));
    EXPECT_TRUE(store->allRecords().empty());
}

TEST_F(UserDefaultTest, WithNowhereToWriteEveryWriteAnswersFalseAndTheHostIsToldOnce) {
    std::vector<std::string> told;
    UserDefault::setCannotSaveListener([&](const std::string& why) { told.push_back(why); });
    // A regular file stands where a folder is needed, so nothing can be created beneath it,
    // whatever rights the test runs with.
    writeFile(dir_ / "not-a-folder", "");
    UserDefault* store =
        UserDefault::openAt((dir_ / "not-a-folder" / "UserDefault.sqlite").string());
    EXPECT_TRUE(store->isMemoryOnly());
    EXPECT_FALSE(store->isPersistent());
    // Opening logs one error. The list is then cleared, and the check after the refused writes
    // shows that they add no more.
    ASSERT_EQ(errors_.size(), 1u);
    errors_.clear();

    // Played on for this session, but never reported as saved.
    EXPECT_FALSE(store->setIntegerForKey("k", 5));
    EXPECT_FALSE(store->lastWriteSucceeded());
    EXPECT_FALSE(store->setStringForKey("t", "x"));
    EXPECT_FALSE(store->deleteValueForKey("t"));
    EXPECT_FALSE(store->snapshot());
    // The value stays readable from memory although its set answered false.
    EXPECT_EQ(store->getIntegerForKey("k"), 5);
    // Three refused writes and a refused snapshot still lead to a single call of the listener.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], store->cannotSaveReason());
    EXPECT_TRUE(errors_.empty());

    // A listener installed later still hears it.
    std::vector<std::string> late;
    UserDefault::setCannotSaveListener([&](const std::string& why) { late.push_back(why); });
    EXPECT_EQ(late.size(), 1u);
    // The listener is set on the class and refers to a local vector, so it has to be removed
    // before the test returns.
    UserDefault::setCannotSaveListener({});
}

TEST_F(UserDefaultTest, AWriteTheDiskRefusesKeepsTheEarlierValue) {
    FailingVfs disk;
    for (int failure : {SQLITE_FULL, SQLITE_IOERR_WRITE, SQLITE_READONLY}) {
        SCOPED_TRACE(failure);
        UserDefault* store = UserDefault::openAt(file_);
        EXPECT_TRUE(store->setIntegerForKey("itemlevel_type1_file", 3));
        EXPECT_TRUE(store->setStringForKey("gamescore_file", "100"));
        errors_.clear();

        disk.failWrites(failure);
        // The count of refused writes must rise, which shows that the false answers came from the
        // disk layer and not from an earlier failure in the store.
        int refusedBefore = disk.failedWrites();
        EXPECT_FALSE(store->setIntegerForKey("itemlevel_type1_file", 4));
        EXPECT_FALSE(store->lastWriteSucceeded());
        EXPECT_FALSE(store->setStringForKey("gamescore_file", "200"));
        EXPECT_FALSE(store->deleteValueForKey("gamescore_file"));
        EXPECT_GT(disk.failedWrites(), refusedBefore);
        EXPECT_FALSE(store->lastWriteSucceeded());
        // One error for each of the three refused changes.
        EXPECT_EQ(errors_.size(), 3u);
        // Unlike in the memory-only store, a refused value is not readable here: reads still give
        // what was last committed.
        EXPECT_EQ(store->getIntegerForKey("itemlevel_type1_file"), 3);
        EXPECT_EQ(store->getStringForKey("gamescore_file"), "100");

        disk.healWrites();
        // The same open instance must work again once the disk accepts writes, without being
        // reopened.
        EXPECT_TRUE(store->setIntegerForKey("itemlevel_type1_file", 5));
        EXPECT_TRUE(store->lastWriteSucceeded());
        store = reopen();
        EXPECT_EQ(store->getIntegerForKey("itemlevel_type1_file"), 5);
        EXPECT_EQ(store->getStringForKey("gamescore_file"), "100");
        EXPECT_FALSE(fs::exists(file_ + ".corrupt-1"));  // a refused write is not damage
        // Closes the file before the next failure code opens it again.
        UserDefault::destroyInstance();
    }
}

TEST_F(UserDefaultTest, TheSharedStoreLivesInTheWritableDirectory) {
    FileUtils::getInstance().setWritablePath(dir_.string());
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store, UserDefault::getInstance());
    EXPECT_EQ(fs::path(store->filePath()), dir_ / "UserDefault.sqlite");
    EXPECT_TRUE(store->setIntegerForKey("last_visit_farm_type", 2));
    UserDefault::destroyInstance();
    // The instance was destroyed just before, so the 2 has to come from the file in the writable
    // directory.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("last_visit_farm_type"), 2);
    // The path is held by a shared object, so it is reset for the tests that follow.
    FileUtils::getInstance().setWritablePath("");
}

TEST_F(UserDefaultTest, DamageAtLaunchRestoresTheNewestGoodSnapshot) {
    // After these steps the main file holds 3, .snapshot holds 2 and .snapshot.prev holds 1, so
    // the value read later tells which copy was used.
    UserDefault* store = UserDefault::openAt(file_);
    EXPECT_TRUE(store->setIntegerForKey("file_boot_count", 1));
    EXPECT_TRUE(store->snapshot());
    EXPECT_TRUE(store->setIntegerForKey("file_boot_count", 2));
    EXPECT_TRUE(store->snapshot());
    EXPECT_TRUE(store->setIntegerForKey("file_boot_count", 3));
    UserDefault::destroyInstance();
    EXPECT_TRUE(fs::exists(file_ + ".snapshot"));
    EXPECT_TRUE(fs::exists(file_ + ".snapshot.prev"));
    EXPECT_FALSE(fs::exists(file_ + ".snapshot.tmp"));

    // The newest snapshot is itself damaged, so the one before it comes back.
    writeFile(file_ + ".snapshot", "not a database at all");
    writeFile(file_, "damaged");
    errors_.clear();
    std::vector<std::string> warnings;
    // Replaces the fixture's sink because this test also needs messages at Warn level.
    setLogSink([&](LogPriority p, std::string_view, std::string_view message) {
        if (p >= LogPriority::Warn)
            warnings.emplace_back(message);
    });
    store = UserDefault::openAt(file_);
    EXPECT_TRUE(store->isPersistent());
    // 3 was in the damaged main file and 2 in the damaged snapshot, so 1 is the newest value that
    // can still be read.
    EXPECT_EQ(store->getIntegerForKey("file_boot_count"), 1);
    EXPECT_EQ(readFile(file_ + ".corrupt-1"), "damaged");
    bool toldWhatWasRestored = false;
    // A single message must contain both the word and the file name, so that it says which copy
    // came back.
    for (const std::string& line : warnings)
        toldWhatWasRestored |= line.find("restored") != std::string::npos &&
                               line.find(".snapshot.prev") != std::string::npos;
    EXPECT_TRUE(toldWhatWasRestored);
    // The restored store is the newest snapshot from now on; the damaged one did not push the
    // good one before it out.
    EXPECT_EQ(store->integrityCheck(), "ok");
    UserDefault::destroyInstance();
    // With the main file and the newest snapshot damaged once more, 1 can only return if the copy
    // behind them is still good.
    writeFile(file_ + ".snapshot", "damaged too");
    writeFile(file_, "damaged again");
    EXPECT_EQ(UserDefault::openAt(file_)->getIntegerForKey("file_boot_count"), 1);
}
