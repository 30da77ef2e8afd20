#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/store/UserDefault.h"

namespace engine {

// Moves a store between machines: a verified copy out (export) and a checked copy in (import).
// The engine knows what a healthy store file is; the caller names its format and judges the
// records themselves.
//
// An exported file is a plain SQLite database: the store's `records` table and a one-row
// `store_format` table naming the format and its version.
class StoreTransfer {
public:
    struct Format {
        std::string name;
        int version = 1;  // the newest version this build writes and reads
    };
    struct Result {
        bool ok = false;
        std::string reason;  // one line: what was done, or why nothing was
    };
    using Records = std::map<std::string, UserDefault::Value>;
    // Empty when every record is acceptable, else one line saying which is not and why.
    using RecordCheck = std::function<std::string(const Records&)>;

    // Copies the store at `storePath` into `file` with SQLite's backup API: written as
    // <file>.tmp, checked for integrity, stamped with the format, synced, then renamed, so
    // `file` is either the old one or a whole verified copy.
    static Result exportStore(const std::string& storePath, const std::string& file,
                              const Format& format);

    // Reads `file` without changing it: an SQLite database that passes the integrity check,
    // stamped with this format at a version no newer than ours, whose records pass `check`.
    static Result verify(const std::string& file, const Format& format, const RecordCheck& check,
                         Records* records = nullptr);

    // Replaces the store at `storePath` with the records of `file` once verify() passes: the
    // copy is made beside the store, checked again and renamed over it. The save it replaces
    // is kept as <store>.before-import. Refused without touching anything while a game holds
    // the store's lock (StoreLock), or when the folder cannot be written.
    static Result importStore(const std::string& storePath, const std::string& file,
                              const Format& format, const RecordCheck& check);

    static std::string beforeImportPath(const std::string& storePath) {
        return storePath + ".before-import";
    }
};

}  // namespace engine
