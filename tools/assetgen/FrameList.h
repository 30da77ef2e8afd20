#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/ShelfPacker.h"

namespace assetgen {

struct FrameEntry {
    std::string name;
    Box place;
};

// Writes an Apple plist frame list (format 2): each frame's rectangle in the texture, no
// offset, unrotated, plus the texture's name and size. Answers false when the file cannot be
// written.
bool writeFrameList(const std::string& path, const std::vector<FrameEntry>& frames,
                    const std::string& textureFileName, int textureWidth, int textureHeight);

}  // namespace assetgen
