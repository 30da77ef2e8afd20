#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds content files by name. A name such as "bg_1.png" or "sounds/coin06.ogg" is looked up under
// each search path of the content root in order, then under the root itself. Names are content
// names, not paths: an absolute name or one with a ".." component is refused (logged, treated as
// missing), so nothing outside the content root can be reached through a name.
class FileUtils {
public:
    // The one file finder of the process.
    static FileUtils& getInstance();

    // The folder the content pack is found in; relative search paths are under it.
    void setContentRoot(const std::string& root);
    const std::string& getContentRoot() const { return contentRoot_; }
    // Folders below the content root, tried in this order. A path that is not a content name is
    // dropped with a log line.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of the first regular file found for the name; "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, or nothing when it is missing or cannot be read.
    std::optional<std::vector<uint8_t>> getFileData(const std::string& name) const;

    // Where the game may write (set by the host). Always ends with '/' so that a file name can be
    // appended directly; "" until set.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    // True for a relative name whose components are neither empty-at-start nor "..".
    static bool isContentName(const std::string& name);

private:
    std::string contentRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
