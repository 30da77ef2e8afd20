// A batch keeps all of its writes or none: committed, abandoned, joined, refused by the disk or
// by a store that cannot save, and a child killed before every single step of a run of batches.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "FailingVfs.h"
#include "StoreScratch.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"

using engine::UserDefault;
using engine::WriteAnswer;

namespace {

// What another connection reads from the file: what a kill would leave.
std::map<std::string, std::string> committedRecords(const std::string& file) {
    std::map<std::string, std::string> records;
    sqlite3* db = nullptr;
    // A connection of its own sees committed rows only, so writes still staged in the store do not
    // show here. A file that cannot be opened gives an empty map.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // sqlite3_exec hands each value over as text, so the integer 1 arrives as "1", and a NULL
        // value is kept as an empty text.
        sqlite3_exec(
            db, "SELECT key, value FROM records",
            [](void* out, int, char** values, char**) {
                (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] =
                    values[1] ? values[1] : "";
                return 0;
            },
            &records, nullptr);
    }
    sqlite3_close(db);
    return records;
}

class UserDefaultBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must take it out before the fixture goes.
        engine::setLogSink([this](engine::LogPriority p, std::string_view, std::string_view m) {
            if (p >= engine::LogPriority::Error)
                errors_.emplace_back(m);
        });
        store_ = UserDefault::openAt(scratch_.file());
        // saved() and not the bare answer, which is also true for a write that is only staged.
        ASSERT_TRUE(store_->setIntegerForKey("line", 1).saved());
        ASSERT_TRUE(store_->setStringForKey("score", "100").saved());
        // Drops what the setup logged, so errors_ tells only of the test's own writes.
        errors_.clear();
    }
    void TearDown() override {
        // The store closes while the sink is still in place and before scratch_ removes the
        // directory under it.
        UserDefault::destroyInstance();
        engine::setLogSink({});
    }

    std::map<std::string, std::string> committed() const {
        return committedRecords(scratch_.file());
    }
    // Numbers stand as text here because committedRecords reads them that way.
    const std::map<std::string, std::string> before_ = {{"line", "1"}, {"score", "100"}};

    StoreScratch scratch_;
    UserDefault* store_ = nullptr;
    std::vector<std::string> errors_;
};

}  // namespace

TEST_F(UserDefaultBatchTest, WritesInsideAreStagedSeenAndSavedTogetherByTheCommit) {
    UserDefault::Batch batch(store_);
    EXPECT_TRUE(store_->inBatch());
    EXPECT_EQ(store_->setIntegerForKey("line", 2), WriteAnswer::Staged);
    EXPECT_EQ(store_->setStringForKey("score", "90"), WriteAnswer::Staged);
    EXPECT_EQ(store_->setIntegerForKey("field", 7), WriteAnswer::Staged);
    EXPECT_EQ(store_->deleteValueForKey("field"), WriteAnswer::Staged);
    // Staged is not refused, but it is not saved: the file still holds the old records.
    EXPECT_TRUE(store_->setIntegerForKey("field", 8));
    EXPECT_FALSE(store_->setIntegerForKey("field", 8).saved());
    EXPECT_EQ(committed(), before_);
    // Reads inside see the batch's own writes.
    EXPECT_EQ(store_->getIntegerForKey("line"), 2);
    EXPECT_EQ(store_->getStringForKey("score"), "90");
    EXPECT_FALSE(store_->snapshot()) << "a snapshot holds committed records only";

    EXPECT_EQ(batch.commit(), WriteAnswer::Saved);
    EXPECT_FALSE(store_->inBatch());
    // The last write of a key wins within the batch: field went to 7, was deleted, then was set to
    // 8.
    EXPECT_EQ(committed(),
              (std::map<std::string, std::string>{{"line", "2"}, {"score", "90"}, {"field", "8"}}));
    EXPECT_EQ(batch.commit(), WriteAnswer::Refused) << "a batch commits once";
    // Outside a batch a write is its own transaction again.
    EXPECT_EQ(store_->setIntegerForKey("line", 3), WriteAnswer::Saved);
    EXPECT_EQ(committed().at("line"), "3");
    EXPECT_TRUE(store_->snapshot());
}

TEST_F(UserDefaultBatchTest, ABatchEndedWithoutCommitKeepsNothing) {
    {
        UserDefault::Batch batch(store_);
        EXPECT_EQ(store_->setIntegerForKey("line", 2), WriteAnswer::Staged);
        EXPECT_EQ(store_->setStringForKey("score", "90"), WriteAnswer::Staged);
    }
    EXPECT_FALSE(store_->inBatch());
    // Reads inside the batch saw 2 and "90", so the store's own view must go back as well as the
    // file.
    EXPECT_EQ(store_->getIntegerForKey("line"), 1);
    EXPECT_EQ(store_->getStringForKey("score"), "100");
    EXPECT_EQ(committed(), before_);
}

TEST_F(UserDefaultBatchTest, ABatchInsideAnotherJoinsItAndTheOutermostDecides) {
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
        WriteAnswer inner;
        WriteAnswer outer;
        bool kept;
    };
    const Case cases[] = {
        {"both commit", true, true, WriteAnswer::Staged, WriteAnswer::Saved, true},
        // An inner batch abandoned takes the outer one with it: its writes cannot be picked out.
        {"inner abandoned", false, true, WriteAnswer::Refused, WriteAnswer::Refused, false},
        {"outer abandoned", true, false, WriteAnswer::Staged, WriteAnswer::Refused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves line at 2 and score at "90"; every case must start from before_,
        // which the checks below compare with.
        ASSERT_TRUE(store_->setIntegerForKey("line", 1).saved());
        ASSERT_TRUE(store_->setStringForKey("score", "100").saved());
        // Stays Refused when the case never calls commit, which is what the table lists for an
        // abandoned outer batch.
        WriteAnswer outer = WriteAnswer::Refused;
        {
            UserDefault::Batch batch(store_);
            EXPECT_EQ(store_->setIntegerForKey("line", 2), WriteAnswer::Staged);
            WriteAnswer inner = WriteAnswer::Refused;
            {
                UserDefault::Batch joined(store_);
                EXPECT_EQ(store_->setStringForKey("score", "90"), WriteAnswer::Staged);
                if (c.innerCommits)
                    inner = joined.commit();
            }
            EXPECT_EQ(inner, c.inner);
            // Holds even when joined has just ended without a commit: the batch stays open until
            // the outer one ends, but it can then only roll back. That is why the second case's
            // outer commit answers Refused and line reads 1 again.
            EXPECT_TRUE(store_->inBatch());
            EXPECT_EQ(committed(), before_) << "a joined batch commits nothing by itself";
            if (c.outerCommits)
                outer = batch.commit();
        }
        EXPECT_EQ(outer, c.outer);
        const std::map<std::string, std::string> after = {{"line", "2"}, {"score", "90"}};
        EXPECT_EQ(committed(), c.kept ? after : before_);
        EXPECT_EQ(store_->getIntegerForKey("line"), c.kept ? 2 : 1);
    }
}

TEST_F(UserDefaultBatchTest, OneRefusedWriteUndoesEveryWriteOfTheBatch) {
    // A trigger refuses the score the way a write that cannot be committed does.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(scratch_.file().c_str(), &db), SQLITE_OK);
        // The condition fits only an update of score, so the write of line goes through first and
        // the refusal meets a batch that already holds a good write.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE UPDATE ON records WHEN "
                               "NEW.key = 'score' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the batch starts, so this connection holds no lock that could be the cause
        // of a refusal.
        sqlite3_close(db);
    }
    UserDefault::Batch batch(store_);
    EXPECT_EQ(store_->setIntegerForKey("line", 2), WriteAnswer::Staged);
    EXPECT_EQ(store_->setStringForKey("score", "90"), WriteAnswer::Refused);
    // Nothing more is staged on a batch that can only roll back.
    EXPECT_EQ(store_->setIntegerForKey("field", 5), WriteAnswer::Refused);
    EXPECT_EQ(batch.commit(), WriteAnswer::Refused);
    EXPECT_EQ(store_->getIntegerForKey("line"), 1);
    // field had no value before, so a write that slipped through after the refusal would show as a
    // key.
    EXPECT_FALSE(store_->hasKey("field"));
    EXPECT_EQ(committed(), before_);
    EXPECT_FALSE(store_->lastWriteSucceeded());
    EXPECT_FALSE(errors_.empty());
    // The next batch starts afresh.
    UserDefault::Batch next(store_);
    // The first batch is still in scope, but its refused commit has ended it; otherwise next would
    // only join it and could not answer Saved. The trigger is still there, so this batch leaves
    // score alone.
    EXPECT_EQ(store_->setIntegerForKey("line", 3), WriteAnswer::Staged);
    EXPECT_EQ(next.commit(), WriteAnswer::Saved);
    EXPECT_EQ(committed().at("line"), "3");
}

TEST_F(UserDefaultBatchTest, ACommitTheDiskRefusesKeepsEveryEarlierValue) {
    // An SQLite connection keeps the VFS it was opened with, so the store from SetUp is closed and
    // each round opens a new one after disk exists.
    UserDefault::destroyInstance();
    FailingVfs disk;
    for (int failure : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        SCOPED_TRACE(failure);
        store_ = UserDefault::openAt(scratch_.file());
        {
            UserDefault::Batch batch(store_);
            EXPECT_TRUE(store_->setIntegerForKey("line", 2));
            EXPECT_TRUE(store_->setStringForKey("score", "90"));
            // The pages reach the file only at the commit, which the disk now refuses.
            disk.failWrites(failure);
            EXPECT_EQ(batch.commit(), WriteAnswer::Refused);
            // Healed before the store closes, because closing copies the journal into the file and
            // needs to write.
            disk.healWrites();
        }
        EXPECT_EQ(store_->getIntegerForKey("line"), 1);
        EXPECT_EQ(store_->getStringForKey("score"), "100");
        UserDefault::destroyInstance();
        // Read after the close and without the store, so this shows the file itself and not values
        // the instance remembers.
        EXPECT_EQ(committedRecords(scratch_.file()), before_);
        store_ = UserDefault::openAt(scratch_.file());
        EXPECT_TRUE(store_->isPersistent());
        // Writes the value line already has, which proves that the store saves again and leaves
        // before_ true for the second failure.
        EXPECT_EQ(store_->setIntegerForKey("line", 1), WriteAnswer::Saved);
        UserDefault::destroyInstance();
        // A refused write is no proof of damage, so the reopened store must not have moved its
        // file aside.
        EXPECT_FALSE(std::filesystem::exists(scratch_.file() + ".corrupt-1"));
    }
}

TEST_F(UserDefaultBatchTest, AStoreThatCannotSaveAnswersRefusedInAndOutOfABatch) {
    StoreScratch elsewhere;
    // A plain file where the path needs a directory makes the open fail for root too, which a
    // permission bit would not.
    StoreScratch::write(elsewhere.dir() / "not-a-folder", "");
    engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
    UserDefault* memory =
        UserDefault::openAt((elsewhere.dir() / "not-a-folder" / "UserDefault.sqlite").string());
    ASSERT_TRUE(memory->isMemoryOnly());
    UserDefault::Batch batch(memory);
    EXPECT_EQ(memory->setIntegerForKey("line", 2), WriteAnswer::Refused);
    // Refused speaks of saving only. The value stays in memory and this commit does not undo it,
    // unlike a refused commit of a persistent store, which brings the old values back.
    EXPECT_EQ(batch.commit(), WriteAnswer::Refused);
    // Played on for this session, as outside a batch.
    EXPECT_EQ(memory->getIntegerForKey("line"), 2);
    EXPECT_EQ(memory->setIntegerForKey("line", 3), WriteAnswer::Refused);
}

#ifdef PLUMVALE_FAULT_POINTS

namespace {

// The run the child makes, step by step: batch A (three writes, one of them in a joined batch,
// then its commit), a write of its own, batch B (two writes, its commit), an empty batch.
void runBatches(const std::string& file) {
    UserDefault* store = UserDefault::openAt(file);
    {
        UserDefault::Batch a(store);
        // The answers in this run are dropped, since the parent judges it by the exit status and
        // the file.
        static_cast<void>(store->setIntegerForKey("line", 2));     // step 1
        static_cast<void>(store->setStringForKey("score", "90"));  // step 2
        {
            UserDefault::Batch joined(store);
            static_cast<void>(store->setStringForKey("total", "110"));  // step 3
            // Not a step of its own: a joined commit writes nothing to the file, so the count goes
            // from 3 straight to a.commit().
            static_cast<void>(joined.commit());
        }
        static_cast<void>(a.commit());  // step 4
    }
    // Outside a batch the write is its own transaction, so write and commit together make one
    // step.
    static_cast<void>(store->setIntegerForKey("alone", 1));  // step 5
    {
        UserDefault::Batch b(store);
        static_cast<void>(store->setIntegerForKey("line", 3));  // step 6
        static_cast<void>(store->deleteValueForKey("alone"));   // step 7
        static_cast<void>(b.commit());                          // step 8
    }
    {
        UserDefault::Batch empty(store);
        static_cast<void>(empty.commit());  // writes nothing: no step
    }
    UserDefault::destroyInstance();
}

}  // namespace

TEST_F(UserDefaultBatchTest, AChildKilledBeforeAnyStepKeepsEachBatchWholeOrNotAtAll) {
    using Records = std::map<std::string, std::string>;
    const Records start = before_;
    const Records afterA = {{"line", "2"}, {"score", "90"}, {"total", "110"}};
    Records afterAlone = afterA;
    afterAlone["alone"] = "1";
    // Step 7 deletes alone within B, while total stays from batch A.
    const Records afterB = {{"line", "3"}, {"score", "90"}, {"total", "110"}};
    // Killed before step N, the file holds exactly this; past the last step the child finishes.
    const std::vector<Records> expected = {start,      start,      start,      start, afterA,
                                           afterAlone, afterAlone, afterAlone, afterB};
    UserDefault::destroyInstance();
    // Taken after the store has closed, so the main file holds every record by itself. It also
    // means that no open SQLite connection is carried into the forked children.
    const std::string pristine = StoreScratch::read(scratch_.file());
    ASSERT_FALSE(pristine.empty());
    for (size_t n = 1; n <= expected.size(); ++n) {
        SCOPED_TRACE("stopped before step " + std::to_string(n));
        // A child that was stopped can leave its journal behind, and SQLite could replay that onto
        // the restored file, so both companions go first.
        for (const char* suffix : {"-wal", "-shm"})
            std::filesystem::remove(scratch_.file() + suffix);
        StoreScratch::write(scratch_.file(), pristine);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
            // Set in the child only, so the parent's own writes and openings are not stopped.
            UserDefault::stopBeforeStep(static_cast<long long>(n));
            runBatches(scratch_.file());
            // Ends the child without the fixture's destructors, which would delete the directory
            // the parent goes on to read.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool last = n == expected.size();
        // The stop ends the child with a status of its own, so a step count that no longer matches
        // runBatches shows here as well as in the records.
        EXPECT_EQ(WEXITSTATUS(status), last ? 0 : UserDefault::kFaultExitStatus);
        // The next launch: the store opens healthy and holds whole batches only.
        UserDefault* store = UserDefault::openAt(scratch_.file());
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->integrityCheck(), "ok");
        Records seen;
        // Numbers become text, so that seen can be compared with the maps above.
        for (const auto& [key, value] : store->allRecords())
            seen[key] = std::holds_alternative<int64_t>(value)
                            ? std::to_string(std::get<int64_t>(value))
                            : std::get<std::string>(value);
        UserDefault::destroyInstance();
        EXPECT_EQ(seen, expected[n - 1]);
    }
    // Nothing in the loop removes such a file, so one look at the end covers all nine rounds.
    EXPECT_FALSE(std::filesystem::exists(scratch_.file() + ".corrupt-1"));
}

#endif
