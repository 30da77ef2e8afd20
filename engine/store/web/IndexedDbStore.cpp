/*
 * Keeps a full in-memory mirror of one browser database and answers every read from it, so reads
 * never wait. Opening loads the mirror through the imported JavaScript functions and settles
 * whether the store can save at all. A single write goes to the browser first and reaches the
 * mirror only after the commit succeeds. Batch writes collect in a separate overlay between begin
 * and finish; reads look through that overlay, and finish sends it as one transaction or drops it.
 */
#include "engine/store/web/IndexedDbStore.h"

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

// engine/store/web/indexeddb.js; the two that wait for the browser are Asyncify imports.
extern "C" {
int plumvale_store_open(const char* name);
void plumvale_store_close(const char* name);
int plumvale_store_loaded_count();
char* plumvale_store_loaded_key(int i);
int plumvale_store_loaded_kind(int i);
double plumvale_store_loaded_number(int i);
char* plumvale_store_loaded_text(int i, size_t* size);
void plumvale_store_loaded_clear();
void plumvale_store_stage_number(const char* key, double value);
void plumvale_store_stage_text(const char* key, const char* text, size_t size);
void plumvale_store_stage_erase(const char* key);
int plumvale_store_commit(const char* name);
void plumvale_store_discard();
char* plumvale_store_error();
}

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";

// Buffers handed over by the JavaScript side are released with free, because the default delete of
// unique_ptr does not match memory that came from malloc.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};
using JsText = std::unique_ptr<char, FreeDeleter>;

std::string lastError() {
    JsText text(plumvale_store_error());
    return text ? text.get() : "";
}

// SQLite's reading of text as an integer: optional sign, then leading digits; else 0.
int64_t integerOfText(const std::string& text) {
    // Parsing stops at the first non-digit: "12abc" gives 12 and "abc" gives 0. A number outside
    // the int64_t range is clamped to its nearest limit.
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

IndexedDbStore::IndexedDbStore(std::string path, CannotSave onCannotSave)
    : name_("plumvale:" + path), cannotSave_(std::move(onCannotSave)) {
    // Zero means the database did not open, and 2 that another page holds it. In the second case
    // the records are still loaded below, so the read-only store has something to show.
    const int opened = plumvale_store_open(name_.c_str());
    if (!opened) {
        cannotSave(UserDefault::Mode::MemoryOnly,
                   lastError() + "; the records are kept in memory only");
        return;
    }
    const int count = plumvale_store_loaded_count();
    for (int i = 0; i < count; ++i) {
        JsText key(plumvale_store_loaded_key(i));
        int kind = plumvale_store_loaded_kind(i);
        if (!key || kind < 0) {
            // Left where it is: not read, not overwritten unless the game writes that key.
            ENGINE_LOGE(kTag, "record %d of %s is not ours (key or value of another type); skipped",
                        i, name_.c_str());
            continue;
        }
        // Kind 0 is a number; every other kind that is not negative is read as text.
        if (kind == 0) {
            records_[key.get()] = static_cast<int64_t>(plumvale_store_loaded_number(i));
        } else {
            size_t size = 0;
            JsText text(plumvale_store_loaded_text(i, &size));
            // The length comes from size rather than from a terminator, so text with a NUL byte
            // inside loads whole.
            records_[key.get()] = std::string(text.get(), size);
        }
    }
    plumvale_store_loaded_clear();
    // Two pages writing one database would each overwrite the other's saves from a stale copy.
    if (opened == 2)
        cannotSave(UserDefault::Mode::ReadOnly,
                   "the game is open in another tab or window of this browser; the records are "
                   "shown read-only");
}

IndexedDbStore::~IndexedDbStore() {
    plumvale_store_close(name_.c_str());
}

// Called from the constructor, so the callback runs before the creator has a pointer to this store
// and must work from the reason alone.
void IndexedDbStore::cannotSave(UserDefault::Mode mode, const std::string& reason) {
    mode_ = mode;
    cannotSaveReason_ = "cannot save to " + name_ + ": " + reason;
    ENGINE_LOGE(kTag, "%s; nothing played now is saved", cannotSaveReason_.c_str());
    if (cannotSave_)
        cannotSave_(cannotSaveReason_);
}

// The pointer leads into staged_ or records_ and is good only until that entry is changed or
// erased, so callers copy the value at once.
const IndexedDbStore::Value* IndexedDbStore::find(const char* key) const {
    if (inBatch_) {
        auto staged = staged_.find(key);
        if (staged != staged_.end())
            return staged->second ? &*staged->second : nullptr;
    }
    auto it = records_.find(key);
    return it == records_.end() ? nullptr : &it->second;
}

bool IndexedDbStore::readInteger(const char* key, int64_t* out) {
    const Value* value = find(key);
    if (!value)
        return false;
    *out = std::holds_alternative<int64_t>(*value) ? std::get<int64_t>(*value)
                                                   : integerOfText(std::get<std::string>(*value));
    return true;
}

bool IndexedDbStore::readString(const char* key, std::string* out) {
    const Value* value = find(key);
    if (!value)
        return false;
    *out = std::holds_alternative<int64_t>(*value) ? std::to_string(std::get<int64_t>(*value))
                                                   : std::get<std::string>(*value);
    return true;
}

bool IndexedDbStore::has(const char* key) {
    return find(key) != nullptr;
}

// Lays the batch over a copy of the mirror: records a=1, b=2 with a staged erase of a and c=3 give
// b=2, c=3.
std::map<std::string, StoreBackend::Value> IndexedDbStore::all() {
    std::map<std::string, Value> records = records_;
    if (inBatch_) {
        for (const auto& [key, value] : staged_) {
            if (value)
                records[key] = *value;
            else
                records.erase(key);
        }
    }
    return records;
}

// Leaves records_ alone; the callers update it after a true answer, so the mirror never runs ahead
// of the database in persistent mode.
bool IndexedDbStore::commitChanges(const std::map<std::string, std::optional<Value>>& changes) {
    if (mode_ != UserDefault::Mode::Persistent)
        return false;
    for (const auto& [key, value] : changes) {
        if (!value) {
            plumvale_store_stage_erase(key.c_str());
        } else if (std::holds_alternative<int64_t>(*value)) {
            // A JS number holds every int the game writes exactly.
            plumvale_store_stage_number(key.c_str(),
                                        static_cast<double>(std::get<int64_t>(*value)));
        } else {
            const std::string& text = std::get<std::string>(*value);
            plumvale_store_stage_text(key.c_str(), text.data(), text.size());
        }
    }
    if (!plumvale_store_commit(name_.c_str())) {
        ENGINE_LOGE(kTag, "%zu record(s) of %s not saved: %s", changes.size(), name_.c_str(),
                    lastError().c_str());
        return false;
    }
    return true;
}

// Does not look at inBatch_ and commits on its own, so writes that belong to a batch go through
// stage instead.
WriteAnswer IndexedDbStore::write(const char* key, const char* what, const Value* value) {
    std::map<std::string, std::optional<Value>> change;
    change[key] = value ? std::optional<Value>(*value) : std::nullopt;
    if (mode_ == UserDefault::Mode::ReadOnly)
        return WriteAnswer::Refused;
    // A store that cannot save still keeps the session's records in memory, as natively.
    if (mode_ != UserDefault::Mode::Persistent) {
        if (value)
            records_[key] = *value;
        else
            records_.erase(key);
        return WriteAnswer::Refused;
    }
    // On failure the mirror keeps the old value: if 5 is stored and writing 8 fails, reads still
    // give 5.
    if (!commitChanges(change)) {
        ENGINE_LOGE(kTag, "%s \"%s\" not saved", what, key);
        return WriteAnswer::Refused;
    }
    if (value)
        records_[key] = *value;
    else
        records_.erase(key);
    return WriteAnswer::Saved;
}

// Batches do not nest at this level: a second begin would drop what the first had staged.
bool IndexedDbStore::begin() {
    inBatch_ = true;
    staged_.clear();
    return true;
}

bool IndexedDbStore::stage(const char* key, const char* what, const Value* value) {
    if (mode_ == UserDefault::Mode::ReadOnly) {
        ENGINE_LOGE(kTag, "%s \"%s\" not saved, nor its batch: the store is read-only", what, key);
        return false;
    }
    // The last change to a key wins, so staging 1 and then 2 sends only 2. An erase is kept as an
    // empty optional, since a missing entry would let the committed value show through.
    staged_[key] = value ? std::optional<Value>(*value) : std::nullopt;
    return true;
}

StoreBackend::BatchEnd IndexedDbStore::finish(bool commit) {
    inBatch_ = false;
    std::map<std::string, std::optional<Value>> changes;
    // The swap empties staged_ whatever the outcome, so nothing leaks into the next batch.
    changes.swap(staged_);
    bool committed = false;
    if (commit) {
        // A batch without changes counts as committed in every mode, with no transaction. A failed
        // commit in persistent mode drops the changes and leaves the mirror as it was.
        committed = changes.empty() || commitChanges(changes);
        // In memory only: the session still sees what it wrote, though nothing was saved.
        if (committed || mode_ != UserDefault::Mode::Persistent) {
            for (auto& [key, value] : changes) {
                if (value)
                    records_[key] = std::move(*value);
                else
                    records_.erase(key);
            }
        }
    }
    plumvale_store_discard();
    return committed ? BatchEnd::Committed : BatchEnd::Failed;
}

bool IndexedDbStore::snapshot() {
    return false;
}

// Judged from the mode alone, without reading a record; a read-only store also answers "ok".
std::string IndexedDbStore::integrityCheck() {
    return mode_ == UserDefault::Mode::MemoryOnly ? "not open" : "ok";
}

// Returns a store even when the database could not be opened; mode() tells the caller which kind
// it got.
std::unique_ptr<StoreBackend> openStoreBackend(const std::string& path,
                                               StoreBackend::CannotSave cannotSave) {
    return std::make_unique<IndexedDbStore>(path, std::move(cannotSave));
}

}  // namespace engine
