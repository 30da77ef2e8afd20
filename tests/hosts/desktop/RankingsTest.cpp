/*
 * Reports farm totals to a Rankings store on disk and reads back the best for each farm, both
 * within one object and after a second object opens the same file. A store whose file cannot be
 * opened must still take calls, answering false or no value.
 */
#include "Rankings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The process id keeps parallel runs apart, and anything left under the same name is removed
// first, so each test starts from an empty folder.
fs::path freshDir(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("plumvale-rankings-" + std::string(name) +
                                                      "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(Rankings, KeepsTheBestTotalPerFarmAcrossReopening) {
    const fs::path dir = freshDir("best");
    const std::string file = (dir / "rankings.sqlite").string();
    {
        // The inner scope destroys the first object before the file is opened again, so the later
        // values must come from disk.
        Rankings rankings(file);
        EXPECT_FALSE(rankings.best(1).has_value());
        EXPECT_TRUE(rankings.report(1, 500));
        EXPECT_TRUE(rankings.report(1, 200));  // lower: the best stays
        // Far beyond 32 bits and close to the signed 64-bit limit of about 9.22e18, so a narrower
        // type on the way would show.
        EXPECT_TRUE(rankings.report(2, 9000000000000000000LL));
        EXPECT_EQ(rankings.best(1), 500);
    }
    Rankings again(file);
    EXPECT_EQ(again.best(1), 500);
    EXPECT_EQ(again.best(2), 9000000000000000000LL);
    EXPECT_FALSE(again.best(3).has_value());
    fs::remove_all(dir);
}

TEST(Rankings, AnUnopenableFileAnswersFalseAndNothing) {
    const fs::path dir = freshDir("bad");
    // The parent folder is missing, so the database file cannot be created there.
    Rankings rankings((dir / "missing-folder" / "rankings.sqlite").string());
    EXPECT_FALSE(rankings.report(1, 10));
    EXPECT_FALSE(rankings.best(1).has_value());
    fs::remove_all(dir);
}
