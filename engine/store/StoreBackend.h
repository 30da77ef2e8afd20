#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/store/UserDefault.h"

namespace engine {

// Where UserDefault keeps its records: SQLite natively, the browser's database on the web. The
// front (UserDefault) keeps the batch's depth and its fault points; a backend keeps the records,
// commits them, and repairs or gives up on its own storage, telling through `cannotSave` once it
// can no longer save.
class StoreBackend {
public:
    using Value = UserDefault::Value;
    using CannotSave = std::function<void(const std::string& reason)>;

    virtual ~StoreBackend() = default;

    virtual UserDefault::Mode mode() const = 0;
    // Why it cannot save; empty while persistent.
    virtual const std::string& cannotSaveReason() const = 0;

    // False when the key has no value (or a null one). Integers read from text convert the way
    // SQLite converts, text read from an integer is its decimal form.
    virtual bool readInteger(const char* key, int64_t* out) = 0;
    virtual bool readString(const char* key, std::string* out) = 0;
    virtual bool has(const char* key) = 0;
    virtual std::map<std::string, Value> all() = 0;

    // One write (a null value erases) committed on its own: Saved once it is kept, else Refused
    // (logged, `what` naming the kind of write).
    virtual WriteAnswer write(const char* key, const char* what, const Value* value) = 0;

    // A transaction: begin(), any number of stage() and one finish(). begin() is false (logged)
    // when none could begin; stage() false when the write is refused (logged), after which the
    // front only finishes it without committing.
    virtual bool begin() = 0;
    virtual bool stage(const char* key, const char* what, const Value* value) = 0;
    enum class BatchEnd { Committed, Failed, Damaged };
    // Commits (commit = true) or rolls back. Damaged: the storage proved damaged and was
    // repaired; nothing of the batch was kept.
    virtual BatchEnd finish(bool commit) = 0;

    // See UserDefault: a copy of the committed records beside the store, its full check and how
    // long commits wait for the disk. Never called inside a transaction.
    virtual bool snapshot() = 0;
    virtual std::string integrityCheck() = 0;
    virtual void setDurability(UserDefault::Durability durability) = 0;
    virtual UserDefault::Durability durability() = 0;
};

// The backend of this platform, opened on the store at `path`.
std::unique_ptr<StoreBackend> openStoreBackend(const std::string& path,
                                               StoreBackend::CannotSave cannotSave);

}  // namespace engine
