#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/store/StoreBackend.h"

namespace engine {

// The web backend: every record one entry of the object store `records` of one IndexedDB
// database (named after the store's path), a number for an integer and a string for text, so
// the keys and values are those of the native file. The records are read once when the store
// opens and mirrored in memory; every commit (one write, or a batch's writes together) is one
// readwrite transaction with strict durability, and the call waits (Asyncify) until the browser
// reports it complete: a write that answered Saved survives the tab being killed. A database
// the browser will not open (storage refused, private mode) leaves the records in memory only.
// One page at a time writes a store: it holds the store's Web Lock while open, and a second tab
// finds it held and shows the records read-only.
class IndexedDbStore final : public StoreBackend {
public:
    IndexedDbStore(std::string path, CannotSave cannotSave);
    // Closes the database and gives this page's hold of it back.
    ~IndexedDbStore() override;

    UserDefault::Mode mode() const override { return mode_; }
    const std::string& cannotSaveReason() const override { return cannotSaveReason_; }
    bool readInteger(const char* key, int64_t* out) override;
    bool readString(const char* key, std::string* out) override;
    bool has(const char* key) override;
    std::map<std::string, Value> all() override;
    WriteAnswer write(const char* key, const char* what, const Value* value) override;
    bool begin() override;
    bool stage(const char* key, const char* what, const Value* value) override;
    BatchEnd finish(bool commit) override;
    // The browser's database has no file to copy: no snapshot is taken (false).
    bool snapshot() override;
    std::string integrityCheck() override;
    // Every commit waits for the disk already.
    void setDurability(UserDefault::Durability) override {}
    UserDefault::Durability durability() override { return UserDefault::Durability::Full; }

private:
    // The value a read sees: the open batch's staged one first, then the committed one. Null
    // when the key has none (or was erased in the batch).
    const Value* find(const char* key) const;
    // Commits `changes` (a null value erases) in one transaction; true once complete.
    bool commitChanges(const std::map<std::string, std::optional<Value>>& changes);
    void cannotSave(UserDefault::Mode mode, const std::string& reason);

    std::string name_;
    CannotSave cannotSave_;
    std::map<std::string, Value> records_;
    bool inBatch_ = false;
    std::map<std::string, std::optional<Value>> staged_;
    UserDefault::Mode mode_ = UserDefault::Mode::Persistent;
    std::string cannotSaveReason_;
};

}  // namespace engine
