#pragma once

#include <string>

// Where the desktop tweet sheet puts a post: `posts/` in the data directory, one numbered pair
// of files a post (the picture and the text), never overwriting an earlier one.
class PostsFolder {
public:
    explicit PostsFolder(std::string dataDir);

    // Copies the picture (when there is one) and writes the text; the stem of the files written
    // (posts/post-N), or empty when nothing could be written.
    std::string keep(const std::string& message, const std::string& imagePath);

private:
    std::string folder_;
};
