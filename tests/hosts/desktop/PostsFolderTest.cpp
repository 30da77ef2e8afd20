/*
 * Checks how posts are kept on disk: each call to keep writes a numbered text file, plus a copy of
 * the picture when one is given, and returns their common path without an extension. The tests add
 * .txt or .jpg to that path to read the files back.
 */
#include "PostsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing post fails the comparison
// with its expected text.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(PostsFolder, EachPostGetsItsOwnNumberedPictureAndText) {
    const fs::path dir =
        fs::temp_directory_path() / ("plumvale-posts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path picture = dir / "plumvale_image.jpg";
    std::ofstream(picture, std::ios::binary) << "JPEG";

    PostsFolder posts(dir.string());
    const std::string first = posts.keep("one", picture.string());
    const std::string second = posts.keep("two", "");  // no picture: the text alone
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(slurp(first + ".txt"), "one\n");
    EXPECT_EQ(slurp(first + ".jpg"), "JPEG");
    EXPECT_EQ(slurp(second + ".txt"), "two\n");
    EXPECT_FALSE(fs::exists(second + ".jpg"));
    fs::remove_all(dir);
}

TEST(PostsFolder, TwoPostsWithoutAPictureAreNumberedOneAndTwo) {
    const fs::path dir =
        fs::temp_directory_path() / ("plumvale-posts-text-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The folder was removed and not made again, so keeping a post has to work without it being
    // there beforehand.
    PostsFolder posts(dir.string());
    EXPECT_EQ(posts.keep("first", ""), (dir / "posts" / "post-1").string());
    // The number must move on even though post-1 left no .jpg; counting pictures alone would give
    // post-1 twice and overwrite the first text.
    EXPECT_EQ(posts.keep("second", ""), (dir / "posts" / "post-2").string());
    EXPECT_EQ(slurp(dir / "posts" / "post-1.txt"), "first\n");
    EXPECT_EQ(slurp(dir / "posts" / "post-2.txt"), "second\n");
    EXPECT_FALSE(fs::exists(dir / "posts" / "post-1.jpg"));
    fs::remove_all(dir);
}
