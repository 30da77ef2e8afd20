// Stores that are damaged, and stores that cannot be opened for a passing reason: what opens,
// what survives, and what a later launch with the cause gone finds.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StoreScratch.h"
#include "engine/base/Log.h"
#include "engine/store/FileSizeSignal.h"
#include "engine/store/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kKept = 30;  // records written before the snapshot
constexpr int kLate = 5;   // records written after it

std::string keptKey(int i) {
    return "r" + std::to_string(i);
}
std::string lateKey(int i) {
    return "late" + std::to_string(i);
}

// r0..r29 (value i), a snapshot of them, then late0..late4 (value 100 + i). With a journal, the
// writer is killed at the end, so the -wal still holds commits no checkpoint has copied back.
void buildStore(const std::string& file, bool leaveJournal) {
    auto write = [&] {
        UserDefault* store = UserDefault::openAt(file);
        bool ok = true;
        for (int i = 0; i < kKept; ++i)
            ok = store->setIntegerForKey(keptKey(i).c_str(), i) && ok;
        ok = store->snapshot() && ok;
        for (int i = 0; i < kLate; ++i)
            ok = store->setIntegerForKey(lateKey(i).c_str(), 100 + i) && ok;
        return ok;
    };
    if (!leaveJournal) {
        ASSERT_TRUE(write());
        UserDefault::destroyInstance();
        return;
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!write())
            _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";
    ASSERT_TRUE(fs::exists(file + "-wal"));
}

struct Seen {
    int mode = -1;
    int kept = 0;
    int late = 0;
    bool wrote = false;
};

Seen openAndLook(const std::string& file) {
    Seen seen;
    UserDefault* store = UserDefault::openAt(file);
    seen.mode = static_cast<int>(store->mode());
    for (int i = 0; i < kKept; ++i)
        seen.kept += store->getIntegerForKey(keptKey(i).c_str(), -1) == i;
    for (int i = 0; i < kLate; ++i)
        seen.late += store->getIntegerForKey(lateKey(i).c_str(), -1) == 100 + i;
    seen.wrote = store->setIntegerForKey("after", 1).saved();
    UserDefault::destroyInstance();
    return seen;
}

// Opens the store in a child process: as an ordinary user when this runs as root (root passes
// every permission check, which is exactly what these cases must not do), after `prepare`.
Seen openInChild(const std::string& file, bool asOrdinaryUser,
                 const std::function<void()>& prepare) {
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        if (asOrdinaryUser && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(3);
        if (prepare)
            prepare();
        Seen seen = openAndLook(file);
        ssize_t sent = write(channel[1], &seen, sizeof(seen));
        _exit(sent == sizeof(seen) ? 0 : 2);
    }
    close(channel[1]);
    Seen seen;
    ssize_t got = read(channel[0], &seen, sizeof(seen));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != sizeof(seen) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child did not report (status " << status << ")";
        return {};
    }
    return seen;
}

// Gives the scratch directory and everything in it to the ordinary user the child runs as.
void handToOrdinaryUser(const fs::path& dir) {
    if (geteuid() != 0)
        return;
    ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : fs::directory_iterator(dir))
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
}

// Someone else's file, as the ordinary user sees it: owned by root when we are root, else
// simply not writable by us.
void makeForeign(const std::string& path) {
    if (geteuid() == 0)
        ASSERT_EQ(lchown(path.c_str(), 0, 0), 0);
    else
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
}

// The page of the records' key index, so a byte can be changed there and nowhere else.
long indexPageOffset(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    long root = 0;
    long pageSize = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &s,
                       nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        root = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        pageSize = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return root > 0 ? (root - 1) * pageSize : -1;
}

std::string rawCheck(const std::string& file, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string first;
    sqlite3_exec(
        db, pragma,
        [](void* out, int, char** values, char**) {
            auto* text = static_cast<std::string*>(out);
            if (text->empty() && values[0])
                *text = values[0];
            return 0;
        },
        &first, nullptr);
    sqlite3_close(db);
    return first;
}

// A second process's connection that holds the store's file lock until it is told to let go.
class LockHolder {
public:
    explicit LockHolder(const std::string& file) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // Exclusive locking in WAL mode keeps the lock on the file itself between statements.
            sqlite3_exec(db,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                         "INSERT OR REPLACE INTO records VALUES ('holder', 1); COMMIT;",
                         nullptr, nullptr, nullptr);
            char c = 1;
            ssize_t ignored = write(ready[1], &c, 1);
            ignored = read(release_[0], &c, 1);
            (void)ignored;
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        char c;
        ssize_t ignored = read(ready[0], &c, 1);
        (void)ignored;
        close(ready[0]);
    }
    void release() {
        if (pid_ <= 0)
            return;
        char c = 1;
        ssize_t ignored = write(release_[1], &c, 1);
        (void)ignored;
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~LockHolder() { release(); }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
};

// A process allowed no further descriptors: every one below the limit is taken.
void useUpDescriptors() {
    rlimit limit{64, 64};
    setrlimit(RLIMIT_NOFILE, &limit);
    while (open("/dev/null", O_RDONLY) >= 0) {
    }
}

using Mode = UserDefault::Mode;
constexpr int kPersistent = static_cast<int>(Mode::Persistent);
constexpr int kReadOnly = static_cast<int>(Mode::ReadOnly);
constexpr int kMemoryOnly = static_cast<int>(Mode::MemoryOnly);

struct Case {
    const char* what;
    bool leaveJournal;
    bool asOrdinaryUser;
    std::function<void(StoreScratch&)> obstruct;  // in this process, before the child opens
    std::function<void()> inChild;                // in the child, before it opens
    std::function<void(StoreScratch&)> heal;      // the cause goes away
    int mode;                                     // what the child's open gives
    int kept, late;                               // the records the child sees
    bool keptAside;                               // the file was moved aside as damaged
    int keptLater, lateLater;                     // what the next launch sees
};

}  // namespace

TEST(UserDefaultDamageTest, EachStoreKeepsWhatCanBeKept) {
    LockHolder* lock = nullptr;
    const Case cases[] = {
        // Passing causes: the file stays as it is, nothing is reported saved, and the next
        // launch finds every record.
        {"no descriptor free", false, false, nullptr, useUpDescriptors, nullptr, kMemoryOnly, 0, 0,
         false, kKept, kLate},
        {"a -wal owned by another user", true, true,
         [](StoreScratch& s) {
             handToOrdinaryUser(s.dir());
             makeForeign(s.file() + "-wal");
             makeForeign(s.file() + "-shm");
         },
         nullptr,
         [](StoreScratch& s) {
             for (const char* suffix : {"-wal", "-shm"}) {
                 chmod((s.file() + suffix).c_str(), 0644);
                 lchown((s.file() + suffix).c_str(), geteuid(), getegid());
             }
         },
         kReadOnly, kKept, kLate, false, kKept, kLate},
        {"a read-only directory", false, true,
         [](StoreScratch& s) {
             handToOrdinaryUser(s.dir());
             chmod(s.dir().c_str(), 0555);
         },
         nullptr, [](StoreScratch& s) { chmod(s.dir().c_str(), 0755); }, kReadOnly, kKept, kLate,
         false, kKept, kLate},
        {"an unreadable file", false, true,
         [](StoreScratch& s) {
             handToOrdinaryUser(s.dir());
             makeForeign(s.file());
             chmod(s.file().c_str(), 0);
         },
         nullptr, [](StoreScratch& s) { chmod(s.file().c_str(), 0644); }, kMemoryOnly, 0, 0, false,
         kKept, kLate},
        {"a store locked by another process", false, false,
         [&](StoreScratch& s) { lock = new LockHolder(s.file()); }, nullptr,
         [&](StoreScratch&) {
             delete lock;
             lock = nullptr;
         },
         kMemoryOnly, 0, 0, false, kKept, kLate},
        {"a full disk", false, false, nullptr,
         [] {
             engine::ignoreFileSizeSignal();
             rlimit limit{4096, 4096};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         nullptr, kReadOnly, kKept, kLate, false, kKept, kLate},
        {"a truncated -wal", true, false,
         [](StoreScratch& s) {
             std::string wal = StoreScratch::read(s.file() + "-wal");
             StoreScratch::write(s.file() + "-wal", wal.substr(0, wal.size() - 1000));
         },
         nullptr, nullptr, kPersistent, kKept, kLate - 1, false, kKept, kLate - 1},

        // Proven damage: the file is kept aside and the snapshot taken after the first thirty
        // records comes back in its place.
        {"a truncated file", false, false,
         [](StoreScratch& s) {
             std::string bytes = StoreScratch::read(s.file());
             StoreScratch::write(s.file(), bytes.substr(0, bytes.size() / 2 + 100));
         },
         nullptr, nullptr, kPersistent, kKept, 0, true, kKept, 0},
        {"flipped bytes in the key index", false, false,
         [](StoreScratch& s) {
             long page = indexPageOffset(s.file());
             ASSERT_GT(page, 0);
             std::string bytes = StoreScratch::read(s.file());
             size_t at = bytes.find("r17", static_cast<size_t>(page));
             ASSERT_NE(at, std::string::npos);
             bytes[at + 2] = '6';  // the index now says r16 twice and r17 nowhere
             StoreScratch::write(s.file(), bytes);
             // The quick check passes such a file; only the full check sees it.
             EXPECT_EQ(rawCheck(s.file(), "PRAGMA quick_check"), "ok");
             EXPECT_NE(rawCheck(s.file(), "PRAGMA integrity_check"), "ok");
         },
         nullptr, nullptr, kPersistent, kKept, 0, true, kKept, 0},
        {"a -wal without its database", true, false, [](StoreScratch& s) { fs::remove(s.file()); },
         nullptr, nullptr, kPersistent, kKept, 0, true, kKept, 0},
        // Nothing of the file is left to keep aside; the snapshot still comes back.
        {"a lost file with only its snapshot left", false, false,
         [](StoreScratch& s) { fs::remove(s.file()); }, nullptr, nullptr, kPersistent, kKept, 0,
         false, kKept, 0},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScratch scratch;
        buildStore(scratch.file(), c.leaveJournal);
        if (c.obstruct)
            c.obstruct(scratch);
        std::string before = StoreScratch::read(scratch.file());

        Seen seen = openInChild(scratch.file(), c.asOrdinaryUser, c.inChild);
        EXPECT_EQ(seen.mode, c.mode);
        EXPECT_EQ(seen.kept, c.kept);
        EXPECT_EQ(seen.late, c.late);
        // Only a store that saves says it saved.
        EXPECT_EQ(seen.wrote, c.mode == kPersistent);
        EXPECT_EQ(fs::exists(scratch.file() + ".corrupt-1") ||
                      fs::exists(scratch.file() + ".corrupt-1-wal"),
                  c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(StoreScratch::read(scratch.file() + ".corrupt-1"), before);
        } else if (c.mode != kPersistent) {
            // (An open store checkpoints its journal into the file when it closes.)
            EXPECT_EQ(StoreScratch::read(scratch.file()), before) << "the file was changed";
        }

        if (c.heal)
            c.heal(scratch);
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        Seen later = openAndLook(scratch.file());
        engine::setLogSink({});
        EXPECT_EQ(later.mode, kPersistent);
        EXPECT_EQ(later.kept, c.keptLater);
        EXPECT_EQ(later.late, c.lateLater);
        EXPECT_TRUE(later.wrote);
        EXPECT_EQ(rawCheck(scratch.file(), "PRAGMA integrity_check"), "ok");
    }
}
