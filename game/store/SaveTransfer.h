#pragma once

#include <string>

#include "engine/store/StoreTransfer.h"

// The game's saves as files a player can carry to another machine: the store's records in a
// verified copy stamped "plumvale-records", and the import that takes such a file only when
// every record passes RecordSchema.
class SaveTransfer {
public:
    using Result = engine::StoreTransfer::Result;

    // The format this build writes, and the newest version it reads.
    static engine::StoreTransfer::Format format();

    static Result exportSave(const std::string& storePath, const std::string& file);
    // Refused, nothing touched, while a game holds the store (engine::StoreLock).
    static Result importSave(const std::string& storePath, const std::string& file);
    static Result verifySave(const std::string& file);
};
