#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Fonts.h"

namespace assetgen {

// Draws the whole pack into `root`: pictures under images/, the sprite sheets with their frame
// lists beside them, the sounds under sounds/ and manifest.txt last, so a manifest present means
// a finished pack. Answers the problems met; an empty list means success.
std::vector<std::string> writePack(const std::string& root, const Fonts& fonts);

}  // namespace assetgen
