#include "engine/res/FrameListReader.h"

#include "engine/res/FrameListParser.h"

namespace engine {

// The browser build has no pugixml: frame lists are read by our own reader.
bool readFrameList(std::string_view text, std::vector<FrameListEntry>* out, std::string* why,
                   std::string* textureFileName) {
    return frame_list::parseFrameList(text, out, why, textureFileName);
}

}  // namespace engine
