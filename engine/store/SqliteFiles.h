#pragma once

#include <string>

struct sqlite3;

namespace engine::sqlite_files {

// The file-system and SQLite steps the store and its export/import share.

// Something (file, folder, link) stands at the path.
bool pathExists(const std::string& path);
// A plain file stands at the path (a link to one does not count).
bool isRegularFile(const std::string& path);
// The folder holding the path ("." for a bare name).
std::string parentOf(const std::string& path);
// Writes a file's data (or a folder's entries) to the disk, so a rename that follows is durable.
bool syncPath(const std::string& path, bool directory);
// The first row of a statement that answers text (a PRAGMA such as integrity_check).
int firstRow(sqlite3* db, const char* sql, std::string* out);
// Copies every page of one open database into another with SQLite's online backup.
int copyDatabase(sqlite3* from, sqlite3* to);

}  // namespace engine::sqlite_files
