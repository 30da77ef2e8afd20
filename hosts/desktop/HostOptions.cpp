/*
 * Turns the argument list into a HostOptions in one pass from left to right, then checks options
 * that exclude each other and fills in the directories still empty. The first error ends the parse
 * with a message in the caller's string and no options. Help and version only set flags, so a bad
 * option after them still fails the parse. An option given twice keeps its last value.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <filesystem>

namespace {

// An environment variable that is set but empty counts as unset. With neither variable usable the
// result is a relative path, so it depends on the directory the game was started from.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "plumvale").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local/share/plumvale").string();
    }
    return "plumvale-data";
}

// Tries the folder beside the binary before the installed one, and the build tree's path is
// returned without checking that it exists. With a binary in /usr/bin the second candidate is
// /usr/bin/../share/plumvale/content, which comes back as /usr/share/plumvale/content.
std::string defaultContentDir(const std::string& binaryDir, const std::string& buildContentDir) {
    // Taking an error code keeps the directory test from throwing; a candidate that cannot be
    // examined counts as absent.
    std::error_code ec;
    if (!binaryDir.empty()) {
        const std::filesystem::path bin(binaryDir);
        for (const auto& candidate :
             {bin / "content", bin / ".." / "share" / "plumvale" / "content"}) {
            if (std::filesystem::is_directory(candidate, ec))
                return std::filesystem::weakly_canonical(candidate, ec).string();
        }
    }
    return buildContentDir;
}

}  // namespace

// The defaults and option names are spelled out by hand here, so a change to the parser or to the
// default directories needs the same change in this text. It ends with a newline because it is
// printed as it stands.
const char* const kHostUsage =
    "usage: plumvale [--content DIR] [--data DIR] [--timeserver URL] [--capture FILE]\n"
    "                [--quit-after SECONDS] [--dialogs ask|yes|no] [--export FILE]\n"
    "                [--import FILE] [--record FILE] [--renderer auto|software|accelerated]\n"
    "                [--version] [--help]\n"
    "  --content DIR         the content pack (default: content beside the binary)\n"
    "  --data DIR            where records are kept (default: $XDG_DATA_HOME/plumvale)\n"
    "  --timeserver URL      the timestamp server, http or https (default: "
    "$PLUMVALE_TIMESERVER_URL,\n"
    "                        else a responder started inside the host on a free loopback port)\n"
    "  --capture FILE        write the window's picture to FILE (PNG) on quitting and on\n"
    "                        every SIGUSR1\n"
    "  --quit-after SECONDS  close by itself after this long\n"
    "  --dialogs ask|yes|no  show prompts (ask), or answer every one yes or no unattended\n"
    "  --export FILE         copy the saved farm to FILE (checked) and exit\n"
    "  --import FILE         replace the saved farm by FILE's, once checked, and exit; the\n"
    "                        save replaced is kept beside it (refused while the game runs)\n"
    "  --record FILE         write the session to FILE as a script plumvale-sim replays\n"
    "  --renderer auto|software|accelerated\n"
    "                        draw with SDL's accelerated renderer or in software into the\n"
    "                        window (default: software where OpenGL itself runs on the CPU)\n"
    "  --version             print the version and exit\n"
    "  --help                print this and exit\n";

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            const std::string& binaryDir,
                                            const std::string& buildContentDir,
                                            std::string& error) {
    HostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the word after the current option and moves the index onto it, so that the
        // loop's own step then passes over it. For --data /tmp/x --help, the call at index 0
        // returns /tmp/x and leaves the index at 1; the loop goes on with --help at 2. The word is
        // taken whatever it looks like, even when it starts with dashes. Null means the arguments
        // ran out and the error is already set.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--dialogs") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            if (*v == "ask") {
                options.dialogs = HostOptions::DialogAnswer::Ask;
            } else if (*v == "yes") {
                options.dialogs = HostOptions::DialogAnswer::Yes;
            } else if (*v == "no") {
                options.dialogs = HostOptions::DialogAnswer::No;
            } else {
                error = "--dialogs takes ask, yes or no";
                return std::nullopt;
            }
        } else if (arg == "--renderer") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            if (*v == "auto") {
                options.drawing = HostOptions::Drawing::Automatic;
            } else if (*v == "software") {
                options.drawing = HostOptions::Drawing::Software;
            } else if (*v == "accelerated") {
                options.drawing = HostOptions::Drawing::Accelerated;
            } else {
                error = "--renderer takes auto, software or accelerated";
                return std::nullopt;
            }
        } else if (arg == "--content" || arg == "--data" || arg == "--capture" ||
                   arg == "--timeserver") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            (arg == "--content"   ? options.contentDir
             : arg == "--data"    ? options.dataDir
             : arg == "--capture" ? options.captureFile
                                  : options.timeServerUrl) = *v;
        } else if (arg == "--export" || arg == "--import" || arg == "--record") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            (arg == "--export"   ? options.exportFile
             : arg == "--import" ? options.importFile
                                 : options.recordFile) = *v;
        } else if (arg == "--quit-after") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            char* end = nullptr;
            // strtod leaves its end pointer at the first character it could not use. An end equal
            // to the start means no number at all, as with an empty word, and anything left over
            // is refused too: 1.5 passes, 5s does not.
            options.quitAfterSeconds = std::strtod(v->c_str(), &end);
            if (end == v->c_str() || *end != '\0' || options.quitAfterSeconds < 0) {
                error = "--quit-after needs a number of seconds";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!options.exportFile.empty() && !options.importFile.empty()) {
        error = "--export and --import cannot be given together";
        return std::nullopt;
    }
    // Defaults come last, so an explicit empty value is replaced by the default as well. The time
    // server's URL may stay empty: the caller settles that one.
    if (options.contentDir.empty())
        options.contentDir = defaultContentDir(binaryDir, buildContentDir);
    if (options.dataDir.empty())
        options.dataDir = defaultDataDir();
    return options;
}
