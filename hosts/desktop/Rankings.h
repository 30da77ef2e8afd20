#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

// The desktop leaderboard: the best total reported for each farm, kept in a small SQLite file
// in the player's data directory (apart from the game's records).
class Rankings {
public:
    explicit Rankings(std::string path);
    ~Rankings();
    Rankings(const Rankings&) = delete;
    Rankings& operator=(const Rankings&) = delete;

    // Keeps the total when it beats the stored best; false when the file could not be written.
    bool report(int farm, int64_t total);
    std::optional<int64_t> best(int farm);

private:
    bool open();

    std::string path_;
    sqlite3* db_ = nullptr;
};
