#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The content pack's manifest.txt, read back: what the generator says it wrote.
struct PackManifest {
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    struct SheetEntry {
        std::string texture;  // path relative to the content root
        Size size;
    };

    std::map<std::string, Size> pictures;      // path relative to the root -> pixel size
    std::map<std::string, SheetEntry> sheets;  // frame list path -> its texture
    std::map<std::string, std::map<std::string, Size>> frames;  // frame list -> frame -> size
    std::map<std::string, int> sounds;                          // path -> milliseconds
    std::vector<std::string> malformed;                         // lines that could not be read

    // Nothing when the file cannot be opened.
    static std::optional<PackManifest> read(const std::string& path);
};
