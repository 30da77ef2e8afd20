/*
 * Exports a store file to a stamped copy, imports such a copy over another store, and checks both
 * on real files. Each test starts with an exported copy of one store and a second store with other
 * records. The tests then spoil the copy, hold the store's lock or take away write permission, and
 * look for a reason in the result and an unchanged second save. The stores go through the single
 * UserDefault instance, so the helpers open it, use it and destroy it before the next file's turn.
 */
#include "engine/store/StoreTransfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "StoreScratch.h"
#include "engine/store/StoreLock.h"
#include "engine/store/UserDefault.h"

namespace fs = std::filesystem;
using engine::StoreLock;
using engine::StoreTransfer;
using engine::UserDefault;

namespace {

// The version must stay below the 3 that the newer-format case stamps into its copy, and the name
// is quoted in the reason that the foreign-format case expects.
const StoreTransfer::Format kFormat{"test-records", 2};

// Writes the records into the store file at `path` through the store itself.
void fill(const std::string& path, const StoreTransfer::Records& records) {
    UserDefault* store = UserDefault::openAt(path);
    for (const auto& [key, value] : records) {
        // Integers are cast to int on the way in, so a test record must fit one; a larger value
        // would come back changed.
        if (const auto* n = std::get_if<int64_t>(&value))
            ASSERT_TRUE(store->setIntegerForKey(key.c_str(), static_cast<int>(*n)));
        else
            ASSERT_TRUE(store->setStringForKey(key.c_str(), std::get<std::string>(value)));
    }
    UserDefault::destroyInstance();
}

StoreTransfer::Records recordsAt(const std::string& path) {
    // The records are held in a local before the instance goes, and come from a fresh open, so
    // they show what the file holds.
    StoreTransfer::Records records = UserDefault::openAt(path)->allRecords();
    UserDefault::destroyInstance();
    return records;
}

void sql(const std::string& path, const char* statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // EXPECT and not ASSERT, so that a failed statement still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A text made only of digits must come back as a text: 9000000000000000000 would fit an int64_t,
// and the comparison tells the two types apart.
const StoreTransfer::Records kSaved = {
    {"coins", int64_t{42}},
    {"big", std::string("9000000000000000000")},
    {"note", std::string("two\nlines and 円")},
    {"negative", int64_t{-7}},
};
// Shares coins with kSaved under another value and has one key of its own, so an import that
// merged instead of replacing would show.
const StoreTransfer::Records kCurrent = {{"coins", int64_t{1}}, {"only-here", std::string("x")}};

// A store with kSaved exported to `file`, and a current save (kCurrent) to import into.
class StoreTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        fill(from_.file(), kSaved);
        // The copy lies in from_'s directory, so a test can close to_'s directory without hiding
        // the file to import.
        exported_ = (from_.dir() / "farm.export").string();
        const StoreTransfer::Result result =
            StoreTransfer::exportStore(from_.file(), exported_, kFormat);
        ASSERT_TRUE(result.ok) << result.reason;
        fill(to_.file(), kCurrent);
    }
    // A failed ASSERT returns before the destroyInstance that follows it; this ends an instance
    // left open that way.
    void TearDown() override { UserDefault::destroyInstance(); }

    StoreTransfer::Result import(const StoreTransfer::RecordCheck& check = {}) {
        return StoreTransfer::importStore(to_.file(), exported_, kFormat, check);
    }
    void expectCurrentSaveUntouched() {
        EXPECT_EQ(recordsAt(to_.file()), kCurrent);
        EXPECT_FALSE(fs::exists(StoreTransfer::beforeImportPath(to_.file())));
        EXPECT_FALSE(fs::exists(to_.file() + ".import.tmp"));
    }

    StoreScratch from_;
    StoreScratch to_;
    std::string exported_;
};

TEST_F(StoreTransferTest, ARoundTripBringsEveryRecordBackAndKeepsTheReplacedSave) {
    // The export is stamped and plain: no journal beside it, nothing temporary left.
    EXPECT_FALSE(fs::exists(exported_ + ".tmp"));
    EXPECT_FALSE(fs::exists(exported_ + "-wal"));
    StoreTransfer::Records read;
    // Reads the copy back before any import, so a fault of the export shows here and not as a
    // failed import.
    ASSERT_TRUE(StoreTransfer::verify(exported_, kFormat, {}, &read).ok);
    EXPECT_EQ(read, kSaved);

    const StoreTransfer::Result result = import();
    ASSERT_TRUE(result.ok) << result.reason;
    // The reason is filled on success too: it tells where the replaced save was kept.
    EXPECT_NE(result.reason.find("before-import"), std::string::npos) << result.reason;
    EXPECT_EQ(recordsAt(to_.file()), kSaved);
    EXPECT_EQ(recordsAt(StoreTransfer::beforeImportPath(to_.file())), kCurrent);
    // The installed store is the game's own again: no format table, and it takes writes.
    UserDefault* store = UserDefault::openAt(to_.file());
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->setIntegerForKey("after", 1));
    UserDefault::destroyInstance();
    EXPECT_EQ(recordsAt(to_.file()).size(), kSaved.size() + 1);
}

TEST_F(StoreTransferTest, ExportRefusesWhenThereIsNoStore) {
    const StoreTransfer::Result result = StoreTransfer::exportStore(
        (from_.dir() / "none.sqlite").string(), (from_.dir() / "x").string(), kFormat);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("no saved records"), std::string::npos) << result.reason;
    EXPECT_FALSE(fs::exists(from_.dir() / "x"));
}

TEST_F(StoreTransferTest, ExportNeverWritesOverTheSaveItCopies) {
    // The game runs on the save and writes after each refused export: nothing it wrote is lost.
    UserDefault* store = UserDefault::openAt(from_.file());
    // The same file spelled with an extra "." in its path, so comparing the two path strings is
    // not enough to recognise it.
    const fs::path spelled = from_.dir() / "." / fs::path(from_.file()).filename();
    int written = 0;
    // The -wal belongs to the save as well: it can hold commits that are not yet in the main file.
    for (const std::string& target : {from_.file(), spelled.string(), from_.file() + "-wal"}) {
        const StoreTransfer::Result result =
            StoreTransfer::exportStore(from_.file(), target, kFormat);
        EXPECT_FALSE(result.ok) << target;
        EXPECT_NE(result.reason.find("the game's own save"), std::string::npos) << result.reason;
        // The three rounds write after0, after1 and after2 through the connection that was open
        // during the refusals, and leave written at 3.
        ASSERT_TRUE(store->setIntegerForKey(("after" + std::to_string(written++)).c_str(), 1));
    }
    UserDefault::destroyInstance();
    StoreTransfer::Records expected = kSaved;
    for (int i = 0; i < written; ++i)
        expected["after" + std::to_string(i)] = int64_t{1};
    EXPECT_EQ(recordsAt(from_.file()), expected);
}

// spoil changes the fresh copy in place, and reason is a fragment that the refusal must contain,
// not its whole text.
struct BadFile {
    const char* name;
    std::function<void(const std::string& file, StoreScratch& scratch)> spoil;
    const char* reason;
};

TEST_F(StoreTransferTest, ABadFileIsRefusedWithItsReasonAndTheSaveStaysAsItWas) {
    const BadFile cases[] = {
        {"damaged",
         [](const std::string& file, StoreScratch&) {
             // The records table's page, overwritten the way a bad sector or a cut copy does.
             std::string bytes = StoreScratch::read(file);
             // Bytes 4096 to 8191 are the second page when pages are 4096 bytes. The first page,
             // with SQLite's header, stays whole, so the file still looks like a database.
             ASSERT_GT(bytes.size(), 8192u);
             for (size_t i = 4096; i < 8192; ++i)
                 bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
             StoreScratch::write(file, bytes);
         },
         "damaged"},
        {"newer format",
         [](const std::string& file, StoreScratch&) {
             // One above kFormat's version, with the name left right, so only the version can
             // cause the refusal.
             sql(file, "UPDATE store_format SET version = 3");
         },
         "newer version"},
        {"foreign format",
         [](const std::string& file, StoreScratch&) {
             sql(file, "UPDATE store_format SET name = 'someone-else'");
         },
         "not a test-records export"},
        {"a store that was never exported",
         [](const std::string& file, StoreScratch&) { sql(file, "DROP TABLE store_format"); },
         "names no format"},
        {"not a store at all",
         [](const std::string& file, StoreScratch&) {
             // The padding takes the text well past SQLite's 100-byte header, whose opening
             // signature it lacks.
             StoreScratch::write(file, "PLUMVALE SAVE\nscore=100\n" + std::string(2000, 'x'));
         },
         "not a saved-records file"},
        {"a value of a kind the store never writes",
         [](const std::string& file, StoreScratch&) {
             sql(file, "INSERT INTO records VALUES ('real', 1.5)");
         },
         "neither a number nor a text"},
        // What the file brings beyond its records would be installed with them.
        {"a trigger that acts on the game's later writes",
         [](const std::string& file, StoreScratch&) {
             // The rows themselves still read right, so checking them alone would pass this file;
             // once installed, an UPDATE of one record would empty the table.
             sql(file,
                 "CREATE TRIGGER wipe AFTER UPDATE ON records BEGIN DELETE FROM records; END");
         },
         "not laid out as saved records"},
        {"a records table that does not keep its keys apart",
         [](const std::string& file, StoreScratch&) {
             // The rebuilt table has no key constraint, so coins can stand in it twice, as 42 and
             // as 1.
             sql(file,
                 "CREATE TABLE loose (key TEXT, value); INSERT INTO loose SELECT * FROM records;"
                 "DROP TABLE records; ALTER TABLE loose RENAME TO records;"
                 "INSERT INTO records VALUES ('coins', 1)");
         },
         "not laid out as saved records"},
        // Two rows the records' check reads as one key, the last; the game's lookup finds only
        // the text one, which went unchecked.
        {"a key kept as bytes beside the same key as text",
         [](const std::string& file, StoreScratch&) {
             // SQLite holds a text and a blob to be different values even with equal bytes, so the
             // key constraint allows both rows: the text coins is -5, the blob coins 42.
             sql(file,
                 "UPDATE records SET value = -5 WHERE key = 'coins';"
                 "INSERT INTO records VALUES (CAST('coins' AS BLOB), 42)");
         },
         "a record's key is not a text"},
        {"no such file", [](const std::string& file, StoreScratch&) { fs::remove(file); },
         "there is no file"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case left a spoiled file here, so each case exports again; the export must
        // therefore replace an existing target that is not the save.
        ASSERT_TRUE(StoreTransfer::exportStore(from_.file(), exported_, kFormat).ok);
        c.spoil(exported_, from_);
        const StoreTransfer::Result result = import();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_EQ(result.reason.find('\n'), std::string::npos) << "one line: " << result.reason;
        expectCurrentSaveUntouched();
    }
}

TEST_F(StoreTransferTest, TheCallersCheckOfTheRecordsCanRefuseTheFile) {
    // The text the check returns becomes the reason word for word. kSaved holds negative as -7, so
    // this check objects.
    const StoreTransfer::Result result = import([](const StoreTransfer::Records& records) {
        return records.count("negative") ? std::string("record \"negative\" is below 0") : "";
    });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "record \"negative\" is below 0");
    expectCurrentSaveUntouched();
}

TEST_F(StoreTransferTest, ASaveInUseByARunningGameIsNotReplaced) {
    std::string why;
    // Held by this same process, so the import must be refused even when both sides live in one
    // process.
    auto running = StoreLock::tryAcquire(to_.file(), &why);
    ASSERT_TRUE(running) << why;
    const StoreTransfer::Result result = import();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("the game is running"), std::string::npos) << result.reason;
    expectCurrentSaveUntouched();
    // Once the game has ended, the same import goes through.
    running.reset();
    EXPECT_TRUE(import().ok);
}

TEST_F(StoreTransferTest, ADataFolderThatCannotBeWrittenRefusesTheImport) {
    // The lock file exists and may be opened; only new files in the folder are refused.
    ASSERT_TRUE(StoreLock::tryAcquire(to_.file(), nullptr));
    // The child may run as another user and must get past the lock file, so that the folder is
    // what stops the import.
    chmod(StoreLock::lockPathFor(to_.file()).c_str(), 0666);
    chmod(to_.dir().c_str(), 0555);
    // mkdtemp creates the directory with mode 0700, which would keep another user from reaching
    // the copy.
    chmod(from_.dir().c_str(), 0755);  // the file to import stays readable
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    // Giving up root cannot be undone within a process, so the import runs in a child and reports
    // through the pipe.
    if (child == 0) {
        close(channel[0]);
        // Root passes every permission check: the import runs as an ordinary user.
        constexpr uid_t kNobody = 65534;
        // The group changes first, because after setuid the process no longer has the right to
        // change it.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(3);
        const StoreTransfer::Result result = import();
        const std::string report = (result.ok ? "1" : "0") + result.reason;
        // The status is 0 for a report sent, 2 for one that could not be written and 3 above for a
        // failed change of user. _exit skips the fixture's destructors, which would remove the
        // directories the parent still uses.
        _exit(write(channel[1], report.data(), report.size()) > 0 ? 0 : 2);
    }
    // While the parent holds its own write end open, the read loop below would never see the end
    // of the pipe.
    close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Write permission returns before the assertions, since the final check opens the store in
    // this folder.
    chmod(to_.dir().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_FALSE(report.empty());
    // The first character is the ok flag, the rest the reason.
    EXPECT_EQ(report[0], '0') << report;
    EXPECT_NE(report.find("cannot write"), std::string::npos) << report;
    expectCurrentSaveUntouched();
}

}  // namespace
