/*
 * Builds a small content root on disk, points the engine's file lookup at it and loads one sprite
 * sheet. The pictures and the plist have to exist before the sheet is loaded, and the caches are
 * emptied before the temporary directory goes, since dir_ is destroyed after the destructor body.
 */
#include "SheetFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/res/AnimationCache.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"

namespace testsupport {

namespace {

// Builds one plist entry. The strings go in unescaped, so they must hold no XML markup characters.
std::string frame(const char* name, const char* rect, const char* offset, const char* source,
                  bool rotated) {
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source +
           "</string></dict>";
}

}  // namespace

SheetFixture::SheetFixture() {
    writeSolidPng((dir_.path() / "images/sheet.png").string(), 128, 64, {255, 255, 255, 255});
    writeSolidPng((dir_.path() / "images/other.png").string(), 16, 16, {255, 0, 0, 255});
    dir_.write("images/sheet.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>frames</key><dict>" +
                   frame("coin.png", "{{2,4},{30,28}}", "{1,-2}", "{32,32}", false) +
                   frame("note.png", "{{40,0},{48,24}}", "{0,0}", "{48,24}", false) +
                   frame("turned.png", "{{96,0},{10,20}}", "{0,0}", "{10,20}", true) +
                   frame("flash.png", "{{0,40},{8,8}}", "{0,0}", "{8,8}", false) +
                   "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                   "</dict></dict></plist>");
    // Root and search path come first, because the bare names sheet.plist and sheet.png are found
    // under images.
    engine::FileUtils::getInstance().setContentRoot(dir_.str());
    engine::FileUtils::getInstance().setSearchPaths({"images"});
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist", "sheet.png");
}

SheetFixture::~SheetFixture() {
    // The pool is drained before the caches are cleared and again after, so references left in it
    // by the test or by the clearing are gone before the root is reset.
    engine::AutoreleasePool::getInstance().drain();
    engine::AnimationCache::getInstance().removeAll();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAll();
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance().setContentRoot("");
    engine::FileUtils::getInstance().setSearchPaths({});
}

}  // namespace testsupport
