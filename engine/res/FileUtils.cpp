/*
 * Turns content names into paths on disk and reads whole files. Lookups go through
 * fullPathForFilename(), which checks the name with isContentName(), tries the search paths in
 * order and last the content root itself. Results are not cached, so a new root or path list takes
 * effect on the next lookup.
 */
#include "engine/res/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "FileUtils";

bool isRegularFile(const std::string& path) {
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    // No slash is added to an empty folder: "" and "a.png" give "a.png", not "/a.png" at the file
    // system's root.
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

bool FileUtils::isContentName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        // A component must be exactly ".." to be refused: "a/../b" splits into "a" and "..", and
        // fails, while "a..b" is one component and passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

void FileUtils::setContentRoot(const std::string& root) {
    contentRoot_ = root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& p : paths) {
        if (!isContentName(p)) {
            ENGINE_LOGW(kTag, "search path \"%s\" is not below the content root; ignored",
                        p.c_str());
            continue;
        }
        searchPaths_.push_back(p);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isContentName(name)) {
        ENGINE_LOGW(kTag, "\"%s\" is not a content name; treated as missing", name.c_str());
        return "";
    }
    for (const std::string& dir : searchPaths_) {
        std::string path = joinPath(joinPath(contentRoot_, dir), name);
        if (isRegularFile(path))
            return path;
    }
    std::string path = joinPath(contentRoot_, name);
    return isRegularFile(path) ? path : "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // The file can still be unreadable, or gone since the lookup found it.
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return data;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir;
    // An empty path stays empty, since a slash added to it would name the file system's root.
    if (!writablePath_.empty() && writablePath_.back() != '/')
        writablePath_ += '/';
}

}  // namespace engine
