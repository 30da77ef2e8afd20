/*
 * Runs an export or import of the save from the command line options and turns the outcome into
 * one printed line and an exit status. The caller asks wantsSaveCommand first; without either file
 * set, runSaveCommand would act as an import.
 */
#include "SaveCommands.h"

#include <cstdio>
#include <filesystem>

#include "game/store/SaveTransfer.h"

namespace {

std::string storePath(const HostOptions& options) {
    return (std::filesystem::path(options.dataDir) / "UserDefault.sqlite").string();
}

}  // namespace

bool wantsSaveCommand(const HostOptions& options) {
    return !options.exportFile.empty() || !options.importFile.empty();
}

int runSaveCommand(const HostOptions& options) {
    const bool exporting = !options.exportFile.empty();
    // A first import on a new machine finds no data directory yet.
    std::error_code ignored;
    // Only an import makes the directory; an export does not create one as a side effect.
    if (!exporting)
        std::filesystem::create_directories(options.dataDir, ignored);
    const SaveTransfer::Result result =
        exporting ? SaveTransfer::exportSave(storePath(options), options.exportFile)
                  : SaveTransfer::importSave(storePath(options), options.importFile);
    if (!result.ok) {
        std::fprintf(stderr, "plumvale: cannot %s %s: %s\n", exporting ? "export to" : "import",
                     (exporting ? options.exportFile : options.importFile).c_str(),
                     result.reason.c_str());
        return 1;
    }
    // The reason carries the message on success as well.
    std::printf("plumvale: %s\n", result.reason.c_str());
    return 0;
}
