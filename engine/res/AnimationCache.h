#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/Animation.h"

namespace engine {

// Frame animations kept by name so a layer can build one once and play it many times.
class AnimationCache {
public:
    // The one animation cache of the process.
    static AnimationCache& getInstance();

    // Keeps the animation under the name, replacing any of that name.
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;  // null when there is none
    void removeAnimationByName(const std::string& name);
    void removeAll();

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
