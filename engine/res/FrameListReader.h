#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One frame of a sprite sheet's frame list: where it lies in the texture (texels, origin top
// left), whether it is stored turned, and how it was trimmed.
struct FrameListEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    bool operator==(const FrameListEntry&) const = default;
};

// Reads the text of a plist frame list (an Apple property list with a "frames" dictionary and
// "metadata"), in either key style: the current ("frame", "offset", "sourceSize", "rotated") or
// the older numeric one ("x", "y", "width", "height", "offsetX", ...). Frames come in the list's
// order; `textureFileName`, when given, gets the metadata's picture name (empty when it names
// none). False, with the reason, when the text is no frame list or any frame is malformed.
// Natively pugixml reads it; on the web, our own reader (FrameListParser.h).
bool readFrameList(std::string_view text, std::vector<FrameListEntry>* out, std::string* why,
                   std::string* textureFileName = nullptr);

}  // namespace engine
