/*
 * Checks how command-line arguments become host options. parseHostOptions gets the arguments, the
 * folder of the binary, a fallback content folder and a string for the error; a refused command
 * line gives back an empty result and an error that names the flag at fault. The tests cover flags
 * with a good, a wrong and a missing value, and the order in which the content folder is looked
 * for.
 */
#include "HostOptions.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// "/nowhere" stands for a binary folder with no pack in or near it, so contentDir falls back to
// the third argument.
TEST(HostOptions, TimeserverTakesAValueAndEverythingElseKeepsItsDefault) {
    std::string error;
    auto options = parseHostOptions({"--timeserver", "http://127.0.0.1:9"}, "/nowhere",
                                    "/build/content", error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->timeServerUrl, "http://127.0.0.1:9");
    EXPECT_EQ(options->contentDir, "/build/content");
    // A flag that ends the list has no value to take, so the whole parse is refused instead of
    // keeping the default.
    EXPECT_FALSE(parseHostOptions({"--timeserver"}, "/nowhere", "/build/content", error));
    EXPECT_NE(error.find("--timeserver"), std::string::npos);
}

TEST(HostOptions, TheInstalledGameFindsItsPackUnderShare) {
    // PREFIX/bin/plumvale with PREFIX/share/plumvale/content, as `cmake --install` lays it out.
    const fs::path prefix =
        fs::temp_directory_path() / ("plumvale-prefix-" + std::to_string(getpid()));
    // The folder name holds only the process id, which can come round again, so leftovers of an
    // earlier run are cleared first. A stale bin/content would win over the share folder and break
    // the first check.
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/plumvale/content");
    std::string error;
    auto installed = parseHostOptions({}, (prefix / "bin").string(), "/build/content", error);
    ASSERT_TRUE(installed);
    EXPECT_EQ(fs::path(installed->contentDir), fs::canonical(prefix / "share/plumvale/content"));

    // A pack beside the binary wins (a build tree or an unpacked archive).
    fs::create_directories(prefix / "bin/content");
    // Both packs exist by now, so this result shows which one is preferred, not merely which one
    // is found.
    auto beside = parseHostOptions({}, (prefix / "bin").string(), "/build/content", error);
    ASSERT_TRUE(beside);
    EXPECT_EQ(fs::path(beside->contentDir), fs::canonical(prefix / "bin/content"));
    fs::remove_all(prefix);
}

TEST(HostOptions, DialogsAndVersion) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Compared only when ok is true; in the refused cases it is just a filler.
        HostOptions::DialogAnswer dialogs;
    };
    const Case cases[] = {
        {{}, true, HostOptions::DialogAnswer::Ask},
        {{"--dialogs", "yes"}, true, HostOptions::DialogAnswer::Yes},
        {{"--dialogs", "no"}, true, HostOptions::DialogAnswer::No},
        {{"--dialogs", "ask"}, true, HostOptions::DialogAnswer::Ask},
        {{"--dialogs", "maybe"}, false, HostOptions::DialogAnswer::Ask},
        {{"--dialogs"}, false, HostOptions::DialogAnswer::Ask},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by an earlier refusal cannot satisfy the
        // check on this one.
        std::string error;
        auto options = parseHostOptions(c.args, "/nowhere", "/build/content", error);
        ASSERT_EQ(static_cast<bool>(options), c.ok) << (c.args.empty() ? "" : c.args.back());
        if (options)
            EXPECT_EQ(options->dialogs, c.dialogs);
        else
            EXPECT_NE(error.find("--dialogs"), std::string::npos) << error;
    }
    std::string error;
    auto version = parseHostOptions({"--version"}, "/nowhere", "/build/content", error);
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);
}

// Leaving the flag out and passing "auto" give the same Automatic choice, while an unknown name
// such as "opengl" is refused instead of falling back to it.
TEST(HostOptions, RendererIsChosenOrForced) {
    using Drawing = HostOptions::Drawing;
    struct Case {
        std::vector<std::string> args;
        bool ok;
        Drawing drawing;
    };
    const Case cases[] = {
        {{}, true, Drawing::Automatic},
        {{"--renderer", "software"}, true, Drawing::Software},
        {{"--renderer", "accelerated"}, true, Drawing::Accelerated},
        {{"--renderer", "auto"}, true, Drawing::Automatic},
        {{"--renderer", "opengl"}, false, Drawing::Automatic},
        {{"--renderer"}, false, Drawing::Automatic},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = parseHostOptions(c.args, "/nowhere", "/build/content", error);
        ASSERT_EQ(static_cast<bool>(options), c.ok) << (c.args.empty() ? "" : c.args.back());
        if (options)
            EXPECT_EQ(options->drawing, c.drawing);
        else
            EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
    }
}
