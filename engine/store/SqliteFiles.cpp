/*
 * Small helpers for handling database files: path checks, syncing to disk, a one-value query and a
 * whole-database copy. They share no state. The path helpers report failure as false, while the
 * two database helpers return an SQLite result code.
 */
#include "engine/store/SqliteFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace engine::sqlite_files {

bool pathExists(const std::string& path) {
    // lstat looks at a link itself, so a dangling link counts as existing.
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string parentOf(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    // A bare name such as "a.db" has an empty parent, which stands for the current directory.
    return parent.empty() ? "." : parent;
}

bool syncPath(const std::string& path, bool directory) {
    int fd = ::open(path.c_str(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Gives the first non-empty value of the first column, passing over NULLs; the output stays empty
// when there is none.
int firstRow(sqlite3* db, const char* sql, std::string* out) {
    out->clear();
    return sqlite3_exec(
        db, sql,
        [](void* text, int, char** values, char**) {
            auto* first = static_cast<std::string*>(text);
            if (first->empty() && values[0])
                *first = values[0];
            return 0;
        },
        out, nullptr);
}

int copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    // SQLite records a failed backup start on the destination connection.
    if (!backup)
        return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(backup, -1);
    // Finish runs even after a failed step, since it frees the backup; the step's own error then
    // takes precedence.
    int finished = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? finished : rc;
}

}  // namespace engine::sqlite_files
