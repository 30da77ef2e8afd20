// The desktop game: `plumvale [--content DIR] [--data DIR] [--timeserver URL] ...`.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostOptions.h"
#include "SaveCommands.h"
#include "TimeServerChoice.h"
#include "engine/store/FileSizeSignal.h"

namespace {

// The link in /proc names the running binary itself, so the content folder is found even when the
// game was started through PATH or a symbolic link. The path from argv is the fallback when the
// link cannot be read.
std::string binaryDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    engine::ignoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseHostOptions(args, binaryDir(argv[0]), PLUMVALE_BUILD_CONTENT_DIR, error);
    if (!options) {
        std::fprintf(stderr, "plumvale: %s\n%s", error.c_str(), kHostUsage);
        return 2;
    }
    // Help wins when both it and the version are asked for.
    if (options->help) {
        std::fputs(kHostUsage, stdout);
        return 0;
    }
    if (options->version) {
        std::printf("plumvale %s\n", PLUMVALE_VERSION);
        return 0;
    }
    // Save commands leave here, before a time server is chosen or a host is built.
    if (wantsSaveCommand(*options))
        return runSaveCommand(*options);
    // Declared before the host, so it is destroyed after it.
    TimeServerChoice timeServer;
    if (!timeServer.apply(options->timeServerUrl, error)) {
        std::fprintf(stderr, "plumvale: %s\n%s", error.c_str(), kHostUsage);
        return 2;
    }
    DesktopHost host(*options);
    if (!host.start())
        return 1;
    return host.run();
}
