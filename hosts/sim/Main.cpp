// plumvale-sim [--content DIR] [--data DIR] SCRIPT|-
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Simulator.h"
#include "engine/base/Log.h"
#include "engine/store/FileSizeSignal.h"
#include "engine/store/UserDefault.h"

namespace {

// Exit status for a command line that cannot be used.
constexpr int kUsage = 64;

// Returns the status instead of exiting, so a failed check in main() can end with `return
// usage(...)`. The help option prints the same text but discards the status and returns 0.
int usage(const char* why) {
    std::cerr << "plumvale-sim: " << why << "\n"
              << "usage: plumvale-sim [--content DIR] [--data DIR] SCRIPT|-\n"
              << "  --content DIR  the content pack (default: $PLUMVALE_CONTENT, then content\n"
              << "                 beside the binary, then the build's pack)\n"
              << "  --data DIR     where the store lives (default: a fresh temporary directory)\n";
    return kUsage;
}

// Tries three places in turn. A non-empty PLUMVALE_CONTENT is taken as it stands, without looking
// for a manifest. Next comes `content` beside the binary, accepted only if it holds manifest.txt:
// a binary at /opt/sim/plumvale-sim gives /opt/sim/content. The directory fixed at build time is
// the last resort.
std::string defaultContentDir(const char* argv0) {
    if (const char* fromEnvironment = std::getenv("PLUMVALE_CONTENT");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code ec;
    // The link in /proc leads to the real binary even when it was started through PATH or a
    // symlink. If it cannot be resolved, the directory part of argv[0] stands in. `ec` has to be
    // read before exists() below overwrites it.
    const auto binary = std::filesystem::canonical("/proc/self/exe", ec);
    const auto beside =
        (ec ? std::filesystem::path(argv0).parent_path() : binary.parent_path()) / "content";
    if (std::filesystem::exists(beside / "manifest.txt", ec))
        return beside.string();
    return PLUMVALE_BUILD_CONTENT_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a store write answer false instead of ending the run.
    engine::ignoreFileSizeSignal();
    Simulator::Options options;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" || arg == "--data") {
            if (i + 1 == argc)
                return usage((arg + " needs a directory").c_str());
            (arg == "--content" ? options.contentDir : options.dataDir) = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            usage("runs a scenario script headless");
            return 0;
        } else if (!scriptPath.empty()) {
            return usage("one script only");
        } else {
            // Whatever matches no option is the script path, which is how a lone `-` gets through.
            scriptPath = arg;
        }
    }
    if (scriptPath.empty())
        return usage("no script given");
    // Filled in only after parsing, so that --content wins over the environment and the default
    // places.
    if (options.contentDir.empty())
        options.contentDir = defaultContentDir(argv[0]);
#ifdef PLUMVALE_FAULT_POINTS
    // The kill tests: the run ends (exit status 86) just before its N-th store step.
    if (const char* stop = std::getenv("PLUMVALE_STORE_STOP_AT"); stop && *stop)
        engine::UserDefault::stopBeforeStep(std::atoll(stop));
#endif

    // Stays unopened when the script is `-`, as run() then reads standard input. It is opened
    // before the simulator starts, so an unreadable path ends as a usage error with nothing
    // started.
    std::ifstream file;
    if (scriptPath != "-") {
        file.open(scriptPath);
        if (!file)
            return usage(("cannot read " + scriptPath).c_str());
    }
    // The game's log goes to standard error; standard output carries only the JSON lines.
    engine::setLogMinPriority(engine::LogPriority::Info);
    Simulator simulator(options);
    std::string why;
    if (!simulator.start(&why)) {
        std::cerr << "plumvale-sim: " << why << "\n";
        return Simulator::kCannotStart;
    }
    return simulator.run(scriptPath == "-" ? std::cin : file, std::cout);
}
