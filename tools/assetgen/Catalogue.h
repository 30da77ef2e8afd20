#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/ContentNames.h"
#include "tools/assetgen/Recipe.h"

namespace assetgen {

// One picture of the pack: its name as the game asks for it, its pixel size and what it shows.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    Recipe recipe;
};

// A sprite sheet: every frame is packed into the one texture named by `names`.
struct Sheet {
    SheetNames names;
    std::vector<Picture> frames;
};

struct Catalogue {
    std::vector<Picture> pictures;  // written as images/NAME
    std::vector<Sheet> sheets;
};

// Every picture of the pack with its size. The sizes are chosen once, for the 640 x 1136
// design, so that the positions the layers use place each picture sensibly.
Catalogue buildCatalogue();

// Names the game asks for that the catalogue lacks, or holds twice or in the wrong sheet;
// empty when the catalogue is complete.
std::vector<std::string> missingNames(const Catalogue& catalogue);

}  // namespace assetgen
