#include "engine/res/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string_view(key.text().get()) == name)
            return key.next_sibling();
    }
    return {};
}

pugi::xml_node firstValue(pugi::xml_node dict, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (pugi::xml_node v = dictValue(dict, name))
            return v;
    }
    return {};
}

// Every number in a text such as "{{12,0},{30,28}}"; nothing when a part is not a number.
std::optional<std::vector<float>> numbersIn(const char* text) {
    std::vector<float> out;
    const char* p = text;
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v))
            return std::nullopt;
        out.push_back(v);
        p = end;
    }
    return out;
}

std::optional<float> numberValue(pugi::xml_node v) {
    if (!v)
        return std::nullopt;
    std::string_view kind = v.name();
    if (kind != "integer" && kind != "real" && kind != "string")
        return std::nullopt;
    auto numbers = numbersIn(v.text().get());
    if (!numbers || numbers->size() != 1)
        return std::nullopt;
    return numbers->front();
}

std::optional<std::vector<float>> tupleValue(pugi::xml_node v, size_t count) {
    if (!v || std::string_view(v.name()) != "string")
        return std::nullopt;
    auto numbers = numbersIn(v.text().get());
    if (!numbers || numbers->size() != count)
        return std::nullopt;
    return numbers;
}

struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// One frame's dictionary in either key style.
std::optional<ParsedFrame> parseFrame(const std::string& name, pugi::xml_node dict) {
    ParsedFrame f;
    f.name = name;
    if (pugi::xml_node frame = firstValue(dict, {"frame", "textureRect"})) {
        auto rect = tupleValue(frame, 4);
        auto offset = tupleValue(firstValue(dict, {"offset", "spriteOffset"}), 2);
        auto source = tupleValue(firstValue(dict, {"sourceSize", "spriteSourceSize"}), 2);
        if (!rect)
            return std::nullopt;
        f.rect = Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
        if (offset)
            f.offset = Vec2((*offset)[0], (*offset)[1]);
        f.originalSize = source ? Size((*source)[0], (*source)[1]) : f.rect.size;
        std::string_view rotated = firstValue(dict, {"rotated", "textureRotated"}).name();
        f.rotated = rotated == "true";
    } else {
        auto x = numberValue(dictValue(dict, "x"));
        auto y = numberValue(dictValue(dict, "y"));
        auto w = numberValue(dictValue(dict, "width"));
        auto h = numberValue(dictValue(dict, "height"));
        if (!x || !y || !w || !h)
            return std::nullopt;
        f.rect = Rect(*x, *y, *w, *h);
        f.offset = Vec2(numberValue(dictValue(dict, "offsetX")).value_or(0),
                        numberValue(dictValue(dict, "offsetY")).value_or(0));
        auto ow = numberValue(dictValue(dict, "originalWidth"));
        auto oh = numberValue(dictValue(dict, "originalHeight"));
        f.originalSize = Size(ow ? std::abs(*ow) : *w, oh ? std::abs(*oh) : *h);
    }
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width < 0 ||
        f.rect.size.height < 0 || f.originalSize.width < 0 || f.originalSize.height < 0) {
        return std::nullopt;
    }
    return f;
}

std::string replaceExtension(const std::string& name, const char* ext) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ext;
    return name.substr(0, dot) + ext;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName,
                                               const std::string& textureName) {
    return addFrames(plistName, &textureName);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    return addFrames(plistName, nullptr);
}

bool SpriteFrameCache::addFrames(const std::string& plistName, const std::string* textureName) {
    auto data = FileUtils::getInstance().getFileData(plistName);
    if (!data) {
        ENGINE_LOGE(kTag, "frame list \"%s\" not found", plistName.c_str());
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data->data(), data->size());
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!parsed || !frames || std::string_view(frames.name()) != "dict") {
        ENGINE_LOGE(kTag, "frame list \"%s\" is not a frame list (%s); nothing added",
                    plistName.c_str(), parsed ? "no frames dictionary" : parsed.description());
        return false;
    }

    std::vector<ParsedFrame> parsedFrames;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.text().get();
        pugi::xml_node dict = key.next_sibling();
        std::optional<ParsedFrame> f;
        if (dict && std::string_view(dict.name()) == "dict")
            f = parseFrame(name, dict);
        if (!f || name.empty()) {
            ENGINE_LOGE(kTag, "frame list \"%s\": frame \"%s\" is malformed; nothing added",
                        plistName.c_str(), name.c_str());
            return false;
        }
        parsedFrames.push_back(*f);
    }

    std::string texture;
    if (textureName) {
        texture = *textureName;
    } else {
        std::string fromMetadata =
            dictValue(dictValue(root, "metadata"), "textureFileName").text().get();
        if (fromMetadata.empty()) {
            texture = replaceExtension(plistName, ".png");
        } else {
            size_t slash = plistName.find_last_of('/');
            texture = slash == std::string::npos ? fromMetadata
                                                 : plistName.substr(0, slash + 1) + fromMetadata;
        }
    }
    Texture* tex = TextureCache::getInstance().addImage(texture);
    for (const ParsedFrame& f : parsedFrames) {
        frames_[f.name] = SpriteFrame::create(tex, f.rect, f.rotated, f.offset, f.originalSize);
        reported_.erase(f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame)
        return;
    frames_[name] = frame;
    reported_.erase(name);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end())
        return it->second.get();
    if (reported_.insert(name).second) {
        ENGINE_LOGE(kTag, "no sprite frame named \"%s\"", name.c_str());
    }
    return nullptr;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    reported_.clear();
}

}  // namespace engine
