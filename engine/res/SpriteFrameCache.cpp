/*
 * Keeps sprite frames by name and fills the map from frame lists. Loading a list reads and parses
 * it, settles which texture it belongs to, then adds one frame per entry, all sharing that
 * texture. A second set holds the names already reported missing, so a lookup repeated every tick
 * logs once; adding a frame under a name takes it out of that set.
 */
#include "engine/res/SpriteFrameCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/FrameListReader.h"
#include "engine/res/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

// A dot counts only after the last slash: "a.b/sheet" becomes "a.b/sheet.png", while
// "ui/sheet.plist" becomes "ui/sheet.png".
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
    std::vector<FrameListEntry> entries;
    std::string why, fromMetadata;
    // Parsing comes before the texture is requested and the map is touched, so a malformed list
    // changes neither.
    if (!readFrameList(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
                       &entries, &why, &fromMetadata)) {
        ENGINE_LOGE(kTag, "frame list \"%s\": %s; nothing added", plistName.c_str(), why.c_str());
        return false;
    }

    std::string texture;
    // An explicit name wins, then the metadata's, then the list's own name with .png.
    if (textureName) {
        texture = *textureName;
    } else if (fromMetadata.empty()) {
        texture = replaceExtension(plistName, ".png");
    } else {
        // The metadata's name is relative to the list's folder: "ui/sheet.plist" naming "a.png"
        // gives "ui/a.png".
        size_t slash = plistName.find_last_of('/');
        texture = slash == std::string::npos ? fromMetadata
                                             : plistName.substr(0, slash + 1) + fromMetadata;
    }
    Texture* tex = TextureCache::getInstance().addImage(texture);
    for (const FrameListEntry& f : entries) {
        // A frame already stored under this name is replaced, so the list loaded last wins.
        frames_[f.name] = SpriteFrame::create(tex, f.rect, f.rotated, f.offset, f.sourceSize);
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
    // insert reports true only the first time a name goes in, which limits the log to one line per
    // missing name.
    if (reported_.insert(name).second) {
        ENGINE_LOGE(kTag, "no sprite frame named \"%s\"", name.c_str());
    }
    return nullptr;
}

// The quiet lookup: a miss is neither logged nor remembered.
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The name can't be in reported_ while it has a frame added here, so the next failed
    // spriteFrameByName logs it again.
    frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    // Forgetting the reports too lets names missing after a reset be logged afresh.
    reported_.clear();
}

}  // namespace engine
