/*
 * Collects one finished text line per asset in memory and writes them out in the order they were
 * added. The add methods only format and append; nothing touches the disk until write(), which
 * leaves the collected lines in place and replaces an earlier file at that path.
 */
#include "tools/assetgen/Manifest.h"

#include <fstream>

namespace assetgen {

namespace {

// Parts are joined bare, without quoting, so a space inside a path or name would read as a field
// boundary.
std::string join(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& p : parts) {
        if (!line.empty())
            line += ' ';
        line += p;
    }
    return line;
}

}  // namespace

void Manifest::addPicture(const std::string& path, int width, int height) {
    lines_.push_back(join({"picture", path, std::to_string(width), std::to_string(height)}));
}

void Manifest::addSheet(const std::string& path, int width, int height,
                        const std::string& frameList) {
    lines_.push_back(
        join({"sheet", path, std::to_string(width), std::to_string(height), frameList}));
}

void Manifest::addFrame(const std::string& frameList, const std::string& name, int width,
                        int height) {
    lines_.push_back(
        join({"frame", frameList, name, std::to_string(width), std::to_string(height)}));
}

void Manifest::addSound(const std::string& path, int milliseconds) {
    lines_.push_back(join({"sound", path, std::to_string(milliseconds)}));
}

bool Manifest::write(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    out << "# Plumvale placeholder content pack, drawn by plumvale-assetgen.\n"
           "# picture PATH WIDTH HEIGHT | sheet PATH WIDTH HEIGHT FRAMELIST |\n"
           "# frame FRAMELIST NAME WIDTH HEIGHT | sound PATH MILLISECONDS\n";
    for (const std::string& line : lines_)
        out << line << '\n';
    // Closing flushes the buffer, so a late write error still shows in the stream state tested
    // below.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace assetgen
