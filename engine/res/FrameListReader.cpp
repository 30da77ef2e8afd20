/*
 * Reads a plist frame list with pugixml and hands each frame's dictionary, flattened to key and
 * value pairs, to the shared frameFrom, which judges both key styles. Results gather in a local
 * list and reach the caller only once every frame has passed, so a failed read leaves `out` and
 * `textureFileName` untouched.
 */
#include "engine/res/FrameListReader.h"

#include <pugixml.hpp>

#include "engine/res/FrameListParser.h"

namespace engine {

namespace {

using frame_list::ParsedDict;

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string_view(key.text().get()) == name)
            return key.next_sibling();
    }
    return {};
}

// A frame's dictionary as the shared frame rules read it: each key with its value's element
// name and text, in order.
ParsedDict flatten(pugi::xml_node dict) {
    ParsedDict out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The default parse drops whitespace-only text, so the next sibling is the value itself
        // and not the line break after the key.
        pugi::xml_node value = key.next_sibling();
        out.push_back({key.text().get(), value ? value.name() : "", value.text().get(),
                       static_cast<bool>(value)});
    }
    return out;
}

}  // namespace

bool readFrameList(std::string_view text, std::vector<FrameListEntry>* out, std::string* why,
                   std::string* textureFileName) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    // Lookups on a null pugixml node give null again, so a missing level needs no check of its
    // own.
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    // A failed parse can still leave a partial tree, hence the test of `parsed` as well as of the
    // node.
    if (!parsed || !frames || std::string_view(frames.name()) != "dict") {
        if (why)
            *why = std::string("not a frame list (") +
                   (parsed ? "no frames dictionary" : parsed.description()) + ")";
        return false;
    }
    std::vector<FrameListEntry> entries;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.text().get();
        pugi::xml_node dict = key.next_sibling();
        std::optional<FrameListEntry> f;
        if (dict && std::string_view(dict.name()) == "dict")
            f = frame_list::frameFrom(name, flatten(dict));
        if (!f || name.empty()) {
            if (why)
                *why = "frame \"" + name + "\" is malformed";
            return false;
        }
        entries.push_back(std::move(*f));
    }
    // Without metadata or the key this is an empty string, not an error.
    if (textureFileName)
        *textureFileName = dictValue(dictValue(root, "metadata"), "textureFileName").text().get();
    *out = std::move(entries);
    return true;
}

}  // namespace engine
