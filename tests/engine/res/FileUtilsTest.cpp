/*
 * Checks how the shared FileUtils turns content names into full paths, and which names and search
 * paths it refuses. The fixture builds a small content folder in a temporary directory, points the
 * process-wide instance at it, and leaves one file outside as a target for escapes. That instance
 * outlives each test, so the root and search paths are set before every fixture test and emptied
 * after it.
 */
#include <gtest/gtest.h>

#include "engine/res/FileUtils.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // a.png lies in both images and images/hd with different contents, so the path found shows
        // which folder won; c.png is only in the second and b.png only in the root.
        root_.write("content/images/a.png", "images a");
        root_.write("content/images/hd/a.png", "hd a");
        root_.write("content/images/hd/c.png", "hd c");
        root_.write("content/b.png", "root b");
        root_.write("content/sounds/coin.ogg", "coin");
        // A real file just above the root: "../secret.txt" would resolve to it, so an empty answer
        // is a refusal and not mere absence.
        root_.write("secret.txt", "outside the content root");
        files().setContentRoot((root_.path() / "content").string());
        files().setSearchPaths({"images", "images/hd", "sounds"});
    }
    void TearDown() override {
        files().setContentRoot("");
        files().setSearchPaths({});
    }
    static FileUtils& files() { return FileUtils::getInstance(); }
    std::string under(const std::string& relative) const {
        return (root_.path() / "content" / relative).string();
    }

    TempDir root_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    EXPECT_EQ(files().fullPathForFilename("a.png"), under("images/a.png"));
    EXPECT_EQ(files().fullPathForFilename("c.png"), under("images/hd/c.png"));
    EXPECT_EQ(files().fullPathForFilename("b.png"), under("b.png"));
    // A name with its own folder is found below the root once no search path has it.
    EXPECT_EQ(files().fullPathForFilename("sounds/coin.ogg"), under("sounds/coin.ogg"));
    EXPECT_EQ(files().fullPathForFilename("nothing.png"), "");
    EXPECT_FALSE(files().isFileExist("images"));  // a folder is not a file
    EXPECT_TRUE(files().isFileExist("a.png"));

    auto data = files().getFileData("c.png");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), "hd c");
    EXPECT_FALSE(files().getFileData("nothing.png"));
}

TEST_F(FileUtilsTest, NamesThatLeaveTheContentRootAreRefused) {
    const std::string absolute = (root_.path() / "secret.txt").string();
    for (const std::string& name :
         {std::string("../secret.txt"), std::string("../../secret.txt"),
          std::string("images/../../secret.txt"), absolute, std::string(".."),
          std::string("a/..\\..\\secret.txt"), std::string("")}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(files().fullPathForFilename(name), "");
        EXPECT_FALSE(files().isFileExist(name));
        EXPECT_FALSE(files().getFileData(name));
        // Three calls saw this name, so the count is a lower bound and not an exact number of
        // messages.
        EXPECT_GE(log.count("not a content name"), 1u);
    }
    // Dots inside a component are ordinary characters.
    root_.write("content/..b.png", "dots");
    EXPECT_EQ(files().fullPathForFilename("..b.png"), under("..b.png"));
}

TEST_F(FileUtilsTest, SearchPathsOutsideTheRootAreDropped) {
    LogCapture log;
    files().setSearchPaths({"../", "/etc", "images"});
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{"images"});
    EXPECT_EQ(log.count("ignored"), 2u);
    // Had "../" been kept as a search path, this plain name would have reached the file above the
    // root.
    EXPECT_EQ(files().fullPathForFilename("secret.txt"), "");
}

TEST(FileUtilsWritablePath, EndsWithASlashSoNamesAppendDirectly) {
    FileUtils& files = FileUtils::getInstance();
    files.setWritablePath("/tmp/plumvale-data");
    EXPECT_EQ(files.getWritablePath() + "shot.jpg", "/tmp/plumvale-data/shot.jpg");
    files.setWritablePath("/tmp/plumvale-data/");
    EXPECT_EQ(files.getWritablePath(), "/tmp/plumvale-data/");
    // Empty stays empty: a slash added here would turn it into the root of the file system.
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), "");
}

}  // namespace
