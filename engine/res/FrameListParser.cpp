#include "engine/res/FrameListParser.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace engine::frame_list {

namespace {

// Every number in a text such as "{{12,0},{30,28}}"; nothing when a part is not a number.
std::optional<std::vector<float>> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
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

const DictItem* find(const ParsedDict& dict, const char* name) {
    for (const DictItem& item : dict) {
        if (item.key == name)
            return item.present ? &item : nullptr;
    }
    return nullptr;
}

const DictItem* firstOf(const ParsedDict& dict, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const DictItem* v = find(dict, name))
            return v;
    }
    return nullptr;
}

std::optional<float> numberValue(const DictItem* v) {
    if (!v || (v->kind != "integer" && v->kind != "real" && v->kind != "string"))
        return std::nullopt;
    auto numbers = numbersIn(v->text);
    if (!numbers || numbers->size() != 1)
        return std::nullopt;
    return numbers->front();
}

std::optional<std::vector<float>> tupleValue(const DictItem* v, size_t count) {
    if (!v || v->kind != "string")
        return std::nullopt;
    auto numbers = numbersIn(v->text);
    if (!numbers || numbers->size() != count)
        return std::nullopt;
    return numbers;
}

}  // namespace

std::optional<FrameListEntry> frameFrom(const std::string& name, const ParsedDict& dict) {
    FrameListEntry f;
    f.name = name;
    if (const DictItem* frame = firstOf(dict, {"frame", "textureRect"})) {
        auto rect = tupleValue(frame, 4);
        auto offset = tupleValue(firstOf(dict, {"offset", "spriteOffset"}), 2);
        auto source = tupleValue(firstOf(dict, {"sourceSize", "spriteSourceSize"}), 2);
        if (!rect)
            return std::nullopt;
        f.rect = Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
        if (offset)
            f.offset = Vec2((*offset)[0], (*offset)[1]);
        f.sourceSize = source ? Size((*source)[0], (*source)[1]) : f.rect.size;
        const DictItem* rotated = firstOf(dict, {"rotated", "textureRotated"});
        f.rotated = rotated && rotated->kind == "true";
    } else {
        auto x = numberValue(find(dict, "x"));
        auto y = numberValue(find(dict, "y"));
        auto w = numberValue(find(dict, "width"));
        auto h = numberValue(find(dict, "height"));
        if (!x || !y || !w || !h)
            return std::nullopt;
        f.rect = Rect(*x, *y, *w, *h);
        f.offset = Vec2(numberValue(find(dict, "offsetX")).value_or(0),
                        numberValue(find(dict, "offsetY")).value_or(0));
        auto ow = numberValue(find(dict, "originalWidth"));
        auto oh = numberValue(find(dict, "originalHeight"));
        f.sourceSize = Size(ow ? std::abs(*ow) : *w, oh ? std::abs(*oh) : *h);
    }
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width < 0 ||
        f.rect.size.height < 0 || f.sourceSize.width < 0 || f.sourceSize.height < 0) {
        return std::nullopt;
    }
    return f;
}

bool parseFrameList(std::string_view, std::vector<FrameListEntry>*, std::string* why,
                    std::string*) {
    if (why)
        *why = "not read yet";
    return false;
}

}  // namespace engine::frame_list
