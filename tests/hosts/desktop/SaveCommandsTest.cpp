/*
 * Takes a farm from one data folder to another through the command line's export and import, then
 * checks that a refused import gives exit status 1. Options go through the real parser before each
 * command runs. The store is a single shared instance, so the test opens it to plant or read a
 * value and destroys it again before the next command works on the same folders.
 */
#include "SaveCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/StoreLock.h"
#include "engine/store/UserDefault.h"

namespace fs = std::filesystem;

namespace {

// A parse failure is recorded with its message, and default options are returned so the caller can
// go on.
HostOptions parsed(std::vector<std::string> args) {
    std::string error;
    auto options = parseHostOptions(args, "", "", error);
    EXPECT_TRUE(options) << error;
    return options ? *options : HostOptions{};
}

TEST(SaveCommands, ExportThenImportCarryTheFarmAndARefusalExitsOne) {
    const fs::path dir = fs::temp_directory_path() / ("plumvale-save-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path from = dir / "from", to = dir / "to", file = dir / "farm.plumvale";
    fs::create_directories(from);
    engine::UserDefault::openAt((from / "UserDefault.sqlite").string());
    ASSERT_TRUE(engine::UserDefault::getInstance()->setStringForKey("gamescore_file", "42"));
    // Lets go of the store so that the export opens the file for itself and has to find the value
    // on disk.
    engine::UserDefault::destroyInstance();

    EXPECT_FALSE(wantsSaveCommand(parsed({"--data", from.string()})));
    EXPECT_EQ(runSaveCommand(parsed({"--data", from.string(), "--export", file.string()})), 0);
    // A folder that does not exist yet is made for the first import on a new machine.
    EXPECT_EQ(runSaveCommand(parsed({"--data", to.string(), "--import", file.string()})), 0);
    EXPECT_EQ(engine::UserDefault::openAt((to / "UserDefault.sqlite").string())
                  ->getStringForKey("gamescore_file"),
              "42");
    engine::UserDefault::destroyInstance();

    // While a game holds the save, and for a file that is no save: status 1, nothing replaced.
    {
        // The lock lasts as long as this object. It is gone after the block, so the next refusal
        // comes from the file's content and not from a held save.
        auto running = engine::StoreLock::tryAcquire((to / "UserDefault.sqlite").string(), nullptr);
        ASSERT_TRUE(running);
        EXPECT_EQ(runSaveCommand(parsed({"--data", to.string(), "--import", file.string()})), 1);
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import reads it.
    std::ofstream(dir / "notes.txt") << "not a farm\n";
    EXPECT_EQ(
        runSaveCommand(parsed({"--data", to.string(), "--import", (dir / "notes.txt").string()})),
        1);
    std::string error;
    // Export and import exclude each other, and the message has to say so.
    EXPECT_FALSE(parseHostOptions({"--export", "a", "--import", "b"}, "", "", error));
    EXPECT_NE(error.find("together"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
