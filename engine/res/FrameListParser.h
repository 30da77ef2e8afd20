#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/FrameListReader.h"

// The pieces of a frame list every reader shares: the rules that turn one frame's dictionary into
// an entry, and a small XML reader of our own (no pugixml) that the web build reads lists with.
namespace engine::frame_list {

// One key of a plist dictionary and the node that follows it: its element name ("string",
// "integer", "true", ...; empty for bare text) and its text. `present` is false when nothing
// follows the key.
struct DictItem {
    std::string key;
    std::string kind;
    std::string text;
    bool present = false;
};
using ParsedDict = std::vector<DictItem>;

// One frame's dictionary in either key style; nothing when it is malformed.
std::optional<FrameListEntry> frameFrom(const std::string& name, const ParsedDict& dict);

// readFrameList's contract, read by our own XML reader: it takes what pugixml's default parse
// takes (UTF-8 text) and refuses what it refuses.
bool parseFrameList(std::string_view text, std::vector<FrameListEntry>* out, std::string* why,
                    std::string* textureFileName = nullptr);

}  // namespace engine::frame_list
