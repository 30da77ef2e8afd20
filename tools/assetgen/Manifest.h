#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The pack's table of contents, `manifest.txt` at the content root: one entry a line,
// paths relative to the root, sizes in pixels.
//   picture PATH WIDTH HEIGHT
//   sheet PATH WIDTH HEIGHT FRAMELIST
//   frame FRAMELIST NAME WIDTH HEIGHT
//   sound PATH MILLISECONDS
class Manifest {
public:
    void addPicture(const std::string& path, int width, int height);
    void addSheet(const std::string& path, int width, int height, const std::string& frameList);
    void addFrame(const std::string& frameList, const std::string& name, int width, int height);
    void addSound(const std::string& path, int milliseconds);

    // Writes the file; answers false when it cannot be written.
    bool write(const std::string& path) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace assetgen
