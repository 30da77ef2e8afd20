/*
 * Stores a post as a text file and an optional picture sharing one numbered stem, picking the
 * number afresh from the files on disk at each call.
 */
#include "PostsFolder.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "desktop";
}

PostsFolder::PostsFolder(std::string dataDir) : folder_((fs::path(dataDir) / "posts").string()) {}

std::string PostsFolder::keep(const std::string& message, const std::string& imagePath) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        ENGINE_LOGW(kTag, "cannot make %s: %s", folder_.c_str(), ec.message().c_str());
        return {};
    }
    fs::path stem;
    // Either file alone makes a number taken: with post-1.txt and post-2.jpg present, the new post
    // is post-3.
    for (int n = 1;; ++n) {
        stem = fs::path(folder_) / ("post-" + std::to_string(n));
        if (!fs::exists(stem.string() + ".txt", ec) && !fs::exists(stem.string() + ".jpg", ec))
            break;
    }
    if (!imagePath.empty() && fs::is_regular_file(imagePath, ec)) {
        // A failed copy is only logged, and the text is still written.
        fs::copy_file(imagePath, stem.string() + ".jpg", ec);
        if (ec)
            ENGINE_LOGW(kTag, "cannot copy the picture %s: %s", imagePath.c_str(),
                        ec.message().c_str());
    }
    std::ofstream text(stem.string() + ".txt", std::ios::binary);
    text << message << '\n';
    // Closing flushes the buffer, so the check below also sees errors from that last write.
    text.close();
    if (!text) {
        ENGINE_LOGW(kTag, "cannot write %s.txt", stem.string().c_str());
        return {};
    }
    return stem.string();
}
