/*
 * Parses a text manifest line by line into maps, the first word of a line choosing how the rest is
 * read. Bad lines are collected instead of ending the read, so a caller gets the good entries as
 * well.
 */
#include "tests/content/PackManifest.h"

#include <fstream>
#include <sstream>

std::optional<PackManifest> PackManifest::read(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    PackManifest m;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string kind, a, b;
        Size size;
        int ms = 0;
        bool ok = false;
        words >> kind;
        if (kind == "picture") {
            ok = static_cast<bool>(words >> a >> size.width >> size.height);
            if (ok)
                m.pictures[a] = size;
        } else if (kind == "sheet") {
            // The texture comes first on the line, but the entry is keyed by the last word, the
            // frame list.
            ok = static_cast<bool>(words >> a >> size.width >> size.height >> b);
            if (ok)
                m.sheets[b] = {a, size};
        } else if (kind == "frame") {
            ok = static_cast<bool>(words >> a >> b >> size.width >> size.height);
            if (ok)
                m.frames[a][b] = size;
        } else if (kind == "sound") {
            ok = static_cast<bool>(words >> a >> ms);
            if (ok)
                m.sounds[a] = ms;
        }
        std::string extra;
        // An unknown first word leaves ok false, and a leftover word also marks the line.
        if (!ok || (words >> extra))
            m.malformed.push_back(line);
    }
    return m;
}
