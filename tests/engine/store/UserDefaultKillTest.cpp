// A writer killed at random moments, again and again: after every kill the store opens, passes
// the full integrity check and holds every write the writer saw answered true.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "StoreScratch.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 40;
constexpr int kSnapshotEvery = 50;

std::string keyFor(int64_t value) {
    return "k" + std::to_string(value % kKeys);
}

// Sets k<v mod 40> = v for v = first, first + 1, ... and reports each v over the pipe once its
// write answered true; every 50 writes it also takes a snapshot, as a background hook would.
[[noreturn]] void writeForever(const std::string& file, int64_t first, int ack) {
    engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
    UserDefault* store = UserDefault::openAt(file);
    for (int64_t v = first;; ++v) {
        if (!store->setIntegerForKey(keyFor(v).c_str(), static_cast<int>(v)))
            _exit(5);
        if (write(ack, &v, sizeof(v)) != sizeof(v))
            _exit(6);
        if (v % kSnapshotEvery == 0 && !store->snapshot())
            _exit(7);
    }
}

std::string integrityOf(const std::string& file) {
    sqlite3* db = nullptr;
    std::string first;
    // Read-write, as the next launch opens it: a journal left by a killed writer may need the
    // recovery only a writer can run.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                auto* text = static_cast<std::string*>(out);
                if (text->empty() && values[0])
                    *text = values[0];
                return 0;
            },
            &first, nullptr);
    }
    sqlite3_close(db);
    return first;
}

// How the writer ended when it was not killed (its _exit codes above).
std::string howItStopped(int status) {
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status))
        return "status " + std::to_string(status);
    switch (WEXITSTATUS(status)) {
        case 5:
            return "exit 5: a write answered false";
        case 6:
            return "exit 6: the acknowledgement pipe failed";
        case 7:
            return "exit 7: a snapshot failed";
        default:
            return "exit " + std::to_string(WEXITSTATUS(status));
    }
}

// PLUMVALE_STORE_KILL_SEED replays a failed run's kill delays (the seed it printed).
unsigned seedWanted() {
    const char* wanted = std::getenv("PLUMVALE_STORE_KILL_SEED");
    if (wanted && *wanted)
        return static_cast<unsigned>(std::strtoul(wanted, nullptr, 10));
    return static_cast<unsigned>(time(nullptr));
}

int roundsWanted() {
    const char* wanted = std::getenv("PLUMVALE_STORE_KILL_ROUNDS");
    int rounds = wanted ? std::atoi(wanted) : 0;
    return rounds > 0 ? rounds : 100;
}

}  // namespace

TEST(UserDefaultKillTest, AKilledWriterLosesNoAcknowledgedWrite) {
    const int rounds = roundsWanted();
    StoreScratch scratch;
    const unsigned seed = seedWanted();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterUs(0, 30'000);
    RecordProperty("seed", static_cast<int>(seed));

    std::map<std::string, int64_t> acknowledged;
    int64_t highestAcknowledged = 0;
    int64_t next = 1;
    int64_t totalAcknowledged = 0;
    int killedBeforeAnyWrite = 0;
    auto began = std::chrono::steady_clock::now();

    for (int round = 0; round < rounds; ++round) {
        const int delayUs = killAfterUs(random);
        SCOPED_TRACE("round " + std::to_string(round) + " of " + std::to_string(rounds) +
                     ", writes from " + std::to_string(next) + ", kill after " +
                     std::to_string(delayUs) +
                     " us; replay with PLUMVALE_STORE_KILL_SEED=" + std::to_string(seed) +
                     " PLUMVALE_STORE_KILL_ROUNDS=" + std::to_string(rounds));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeForever(scratch.file(), next, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Every other round dies while the store opens (check, write probe, snapshot); the
        // others a random while after their first write, among writes and snapshots.
        int64_t v = 0;
        int64_t acksThisRound = 0;
        if (round % 2 == 1 && read(pipeEnds[0], &v, sizeof(v)) == sizeof(v)) {
            acknowledged[keyFor(v)] = v;
            highestAcknowledged = std::max(highestAcknowledged, v);
            ++acksThisRound;
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself: " << howItStopped(status);

        while (read(pipeEnds[0], &v, sizeof(v)) == sizeof(v)) {
            acknowledged[keyFor(v)] = v;
            highestAcknowledged = std::max(highestAcknowledged, v);
            ++acksThisRound;
        }
        close(pipeEnds[0]);
        totalAcknowledged += acksThisRound;
        killedBeforeAnyWrite += acksThisRound == 0;

        // (Killed before it created the file, the writer left nothing to check.)
        if (fs::exists(scratch.file())) {
            ASSERT_EQ(integrityOf(scratch.file()), "ok");
        }
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        UserDefault* store = UserDefault::openAt(scratch.file());
        engine::setLogSink({});
        ASSERT_TRUE(store->isPersistent()) << store->cannotSaveReason();
        ASSERT_EQ(store->integrityCheck(), "ok");
        // Each key holds its last acknowledged value, or a write that was in flight when a
        // writer was killed: committed, not yet acknowledged. That is at most one past the last
        // value this round's writer acknowledged or, when it acknowledged none, the first it was
        // given (an earlier round's writer, preempted between commit and acknowledgement, may
        // have moved `next` past every acknowledged value; under load that is common).
        const int64_t highestPossible = std::max(highestAcknowledged + 1, next);
        int64_t highestStored = 0;
        for (const auto& [key, value] : acknowledged) {
            int64_t stored = store->getIntegerForKey(key.c_str(), -1);
            ASSERT_GE(stored, value) << key << ": an acknowledged write was lost";
            ASSERT_LE(stored, highestPossible) << key << ": a value no writer had reached";
            ASSERT_EQ(keyFor(stored), key);
            highestStored = std::max(highestStored, stored);
        }
        UserDefault::destroyInstance();
        next = std::max(highestStored, highestAcknowledged) + 1;
    }
    EXPECT_FALSE(fs::exists(scratch.file() + ".corrupt-1")) << "a killed writer damaged the file";
    EXPECT_EQ(integrityOf(scratch.file() + ".snapshot"), "ok");

    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - began);
    RecordProperty("kills", rounds);
    RecordProperty("acknowledged_writes", static_cast<int>(totalAcknowledged));
    RecordProperty("kills_before_any_write", killedBeforeAnyWrite);
    RecordProperty("milliseconds", static_cast<int>(took.count()));
    std::printf(
        "%d kills, %lld acknowledged writes, none lost; %d kills before the first write "
        "of their round; %lld ms\n",
        rounds, static_cast<long long>(totalAcknowledged), killedBeforeAnyWrite,
        static_cast<long long>(took.count()));
}
