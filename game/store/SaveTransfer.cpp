/*
 * Ties the engine's store transfer to this game's saves. Every operation uses the one format(), so
 * files are written and read under the same name and version.
 */
#include "game/store/SaveTransfer.h"

#include "game/store/RecordSchema.h"

namespace {

constexpr const char* kFormatName = "plumvale-records";
constexpr int kFormatVersion = 1;

}  // namespace

engine::StoreTransfer::Format SaveTransfer::format() {
    return {kFormatName, kFormatVersion};
}

SaveTransfer::Result SaveTransfer::exportSave(const std::string& storePath,
                                              const std::string& file) {
    // Records are not checked against RecordSchema on the way out, only when a file is verified or
    // imported.
    return engine::StoreTransfer::exportStore(storePath, file, format());
}

SaveTransfer::Result SaveTransfer::importSave(const std::string& storePath,
                                              const std::string& file) {
    return engine::StoreTransfer::importStore(storePath, file, format(), RecordSchema::checkAll);
}

SaveTransfer::Result SaveTransfer::verifySave(const std::string& file) {
    // Passes the same format and record check as importSave(), so both hold a file to the same
    // rules; keep the two in step.
    return engine::StoreTransfer::verify(file, format(), RecordSchema::checkAll);
}
