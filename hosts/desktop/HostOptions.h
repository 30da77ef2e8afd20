#pragma once

#include <optional>
#include <string>
#include <vector>

// What the desktop host was asked for on its command line.
struct HostOptions {
    std::string contentDir;  // the content root
    std::string dataDir;     // the writable directory
    // The timestamp server's base location; empty: the environment's, else an embedded responder.
    std::string timeServerUrl;
    // For checking a build by eye: write the window's picture to this PNG before quitting.
    std::string captureFile;
    // Copy the save out to this file, or replace it by this one, and exit (no window).
    std::string exportFile;
    std::string importFile;
    // Write the session as a simulator script to this file.
    std::string recordFile;
    double quitAfterSeconds = 0;  // 0: run until the window is closed
    // Unattended runs answer every prompt themselves instead of showing a modal box.
    enum class DialogAnswer { Ask, Yes, No };
    DialogAnswer dialogs = DialogAnswer::Ask;
    // How frames reach the window: whichever draws faster here, or forced either way.
    enum class Drawing { Automatic, Software, Accelerated };
    Drawing drawing = Drawing::Automatic;
    bool help = false;
    bool version = false;
};

// Parses `--content DIR`, `--data DIR`, `--timeserver URL`, `--capture FILE`,
// `--quit-after SECONDS`, `--dialogs ask|yes|no`, `--export FILE`, `--import FILE`, `--record
// FILE`, `--renderer auto|software|accelerated`, `--help` and `--version`.
// Defaults: the `content` folder beside the binary, else the installed pack
// (`../share/plumvale/content` from the binary), else the build tree's; $XDG_DATA_HOME/plumvale,
// else ~/.local/share/plumvale. Nothing on a parse error, with the reason in `error`.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args,
                                            const std::string& binaryDir,
                                            const std::string& buildContentDir, std::string& error);

extern const char* const kHostUsage;
