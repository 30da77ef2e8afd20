#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/SpriteFrame.h"

namespace engine {

// Named frames of the sprite sheets. A sheet is a texture plus its plist frame list (an Apple
// property list with a "frames" dictionary and "metadata"); both the current keys ("frame",
// "offset", "sourceSize", "rotated") and the older numeric ones ("x", "y", "width", "height",
// "offsetX", "offsetY", "originalWidth", "originalHeight") are read.
class SpriteFrameCache {
public:
    // The one sprite-frame cache of the process.
    static SpriteFrameCache& getInstance();

    // Adds every frame of the list, cut from the named texture. A list that is missing or
    // malformed is logged and adds nothing; false then.
    bool addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName);
    // The texture is the one the list's metadata names, else the list's name with ".png".
    bool addSpriteFramesWithFile(const std::string& plistName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null (logged once per name) when there is no such frame.
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Null, silently: for callers that fall back to something else.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    size_t size() const { return frames_.size(); }

private:
    bool addFrames(const std::string& plistName, const std::string* textureName);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> reported_;
};

}  // namespace engine
