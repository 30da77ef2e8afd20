/*
 * Opens fonts on demand through SDL_ttf and keeps them open until the registry is destroyed, keyed
 * by resolved path and point size. Names that fall back to the default font therefore share one
 * open font per size. The registry owns the fonts it returns, so callers must not close them.
 */
#include "engine/res/Fonts.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
    std::string_view tail(suffix);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Fonts& Fonts::getInstance() {
    static Fonts instance;
    return instance;
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        TTF_CloseFont(font);
}

std::string Fonts::pathFor(const std::string& name) const {
    if (endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc")) {
        std::string path = FileUtils::getInstance().fullPathForFilename(name);
        if (!path.empty())
            return path;
    }
    return kDefaultFontPath;
}

TTF_Font* Fonts::font(const std::string& name, int pointSize) {
    // Clamped before the key is built, so 0 and negative sizes share the entry of size 1.
    if (pointSize < 1)
        pointSize = 1;
    std::string path = pathFor(name);
    auto key = std::make_pair(path, pointSize);
    auto it = open_.find(key);
    if (it != open_.end())
        return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported_.insert("").second)
            ENGINE_LOGE("Fonts", "no font engine: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        // A failed open is not remembered in the map and is tried again on the next call; just the
        // log line is held to one per path.
        if (reported_.insert(path).second) {
            ENGINE_LOGE("Fonts", "cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    open_[key] = font;
    return font;
}

}  // namespace engine
