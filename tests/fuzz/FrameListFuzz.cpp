// The plist frame-list loader: a sprite sheet's frame list from any bytes, cut from a texture that
// is not there (a missing picture must be survived too).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    engine::FileUtils::getInstance().setContentRoot(fuzz::scratch().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("sheet.plist", data, size);
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("sheet.plist");
    frames.addSpriteFramesWithFile("sheet.plist", "missing.png");
    frames.removeAll();
    engine::TextureCache::getInstance().removeAll();
    // What the engine's frame loop would release after the frame.
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
