/*
 * Builds a plist document in memory with pugixml and saves it in one step at the end. Under the
 * root dict come two sections: "frames", with a nested dict for each entry keyed by the frame's
 * name, and "metadata", which describes the texture. Small helpers turn integers into
 * brace-delimited strings and append them as key and value pairs. Frames keep the order of the
 * vector.
 */
#include "tools/assetgen/FrameList.h"

#include <pugixml.hpp>

#include <cstdio>

namespace assetgen {

namespace {

// Plist geometry strings: "{w,h}" and "{{x,y},{w,h}}".
std::string sizeText(int w, int h) {
    char text[48];
    std::snprintf(text, sizeof text, "{%d,%d}", w, h);
    return text;
}

std::string rectText(int x, int y, int w, int h) {
    char text[96];
    std::snprintf(text, sizeof text, "{{%d,%d},{%d,%d}}", x, y, w, h);
    return text;
}

// A plist dict is a flat run of siblings in which each key is followed by its value, so the key
// must be appended first.
void entry(pugi::xml_node dict, const char* key, const std::string& text) {
    dict.append_child("key").text().set(key);
    dict.append_child("string").text().set(text.c_str());
}

}  // namespace

bool writeFrameList(const std::string& path, const std::vector<FrameEntry>& frames,
                    const std::string& textureFileName, int textureWidth, int textureHeight) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node root = plist.append_child("dict");

    root.append_child("key").text().set("frames");
    pugi::xml_node all = root.append_child("dict");
    for (const FrameEntry& f : frames) {
        all.append_child("key").text().set(f.name.c_str());
        pugi::xml_node d = all.append_child("dict");
        entry(d, "frame", rectText(f.place.x, f.place.y, f.place.width, f.place.height));
        entry(d, "offset", "{0,0}");
        // The value is an empty boolean element, not a string, so entry() does not fit here.
        d.append_child("key").text().set("rotated");
        d.append_child("false");
        // Relative to the frame, not the texture: a 64x32 frame placed at (10,20) gives
        // "{{0,0},{64,32}}".
        entry(d, "sourceColorRect", rectText(0, 0, f.place.width, f.place.height));
        entry(d, "sourceSize", sizeText(f.place.width, f.place.height));
    }

    root.append_child("key").text().set("metadata");
    pugi::xml_node meta = root.append_child("dict");
    meta.append_child("key").text().set("format");
    meta.append_child("integer").text().set(2);
    entry(meta, "size", sizeText(textureWidth, textureHeight));
    entry(meta, "textureFileName", textureFileName);
    return doc.save_file(path.c_str(), "\t", pugi::format_default, pugi::encoding_utf8);
}

}  // namespace assetgen
