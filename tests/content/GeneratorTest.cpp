#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "tests/support/PictureFixtures.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The generator's exit code, or -1 when it did not exit normally.
int runGenerator(const std::string& args) {
    std::string command = "'" PLUMVALE_BINARY_DIR "/tools/assetgen/plumvale-assetgen' " + args;
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pack is part of the build: drawing it again must give the very same bytes, file by file.
TEST(AssetGenerator, DrawsTheSameBytesEveryRun) {
    testsupport::TempDir dir;
    ASSERT_EQ(runGenerator("'" + dir.str() + "/pack'"), 0);
    const fs::path built(PLUMVALE_CONTENT_DIR);
    const fs::path again = dir.path() / "pack";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        if (!entry.is_regular_file())
            continue;
        fs::path relative = fs::relative(entry.path(), built);
        ASSERT_TRUE(fs::exists(again / relative)) << relative;
        EXPECT_TRUE(bytesOf(entry.path()) == bytesOf(again / relative)) << relative << " differs";
        ++files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (entry.is_regular_file())
            --files;
    }
    EXPECT_EQ(files, 0) << "the two packs hold different files";
}

TEST(AssetGenerator, RefusesAMissingOrUnwritableTargetWithoutAManifest) {
    EXPECT_EQ(runGenerator("2>/dev/null"), 2);  // no folder given: usage
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "file") << "in the way";
    // A plain file where the pack's folder should be: nothing can be written below it.
    EXPECT_EQ(runGenerator("'" + dir.str() + "/file/pack' 2>/dev/null"), 1);
    EXPECT_FALSE(fs::exists(dir.path() / "file" / "pack" / "manifest.txt"));
}

}  // namespace
