#include "engine/store/FileSizeSignal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StoreScratch.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"

using engine::UserDefault;

namespace {

constexpr int kWroteUntilRefused = 0;

// In a child: a store with one record, then a file-size limit (ulimit -f) and ever larger
// writes. Exits 0 once a write answered false with the earlier record still there.
int writePastTheLimit(const std::string& file, bool ignoreSignal) {
    pid_t child = fork();
    if (child == 0) {
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        if (ignoreSignal)
            engine::ignoreFileSizeSignal();
        UserDefault* store = UserDefault::openAt(file);
        if (!store->setIntegerForKey("file_boot_count", 7))
            _exit(10);
        rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 100; ++i) {
            // A new value each time: SQLite skips rewriting a value that did not change.
            std::string value(64 * 1024, static_cast<char>('a' + i % 26));
            if (!store->setStringForKey("luckylot_lastvalue", value))
                _exit(store->getIntegerForKey("file_boot_count") == 7 ? kWroteUntilRefused : 11);
        }
        _exit(12);  // the limit never bit
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

}  // namespace

TEST(FileSizeSignalTest, AFileSizeLimitMakesTheWriteAnswerFalseInsteadOfKilling) {
    StoreScratch scratch;
    int status = writePastTheLimit(scratch.file(), true);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kWroteUntilRefused);

    engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
    UserDefault* store = UserDefault::openAt(scratch.file());
    engine::setLogSink({});
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->integrityCheck(), "ok");
    EXPECT_EQ(store->getIntegerForKey("file_boot_count"), 7);
    UserDefault::destroyInstance();
}

TEST(FileSizeSignalTest, WithoutItTheSameLimitKillsTheProcess) {
    StoreScratch scratch;
    int status = writePastTheLimit(scratch.file(), false);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
}
