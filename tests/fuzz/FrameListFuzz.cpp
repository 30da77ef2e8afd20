// The plist frame-list loader: a sprite sheet's frame list from any bytes, cut from a texture that
// is not there (a missing picture must be survived too). The same bytes go to both frame-list
// readers (pugixml's, and our own the web build reads with): they agree, or both refuse.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "engine/res/FrameListParser.h"
#include "engine/res/FrameListReader.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"

namespace {

// Our reader takes UTF-8 text, which is all a frame list is; bytes pugixml would decode from
// another encoding (a UTF-16 mark, a Latin-1 declaration) or cut at a NUL are not compared.
bool comparable(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return false;
    pugi::xml_document doc;
    return doc.load_buffer(text.data(), text.size()).encoding == pugi::encoding_utf8;
}

void compareReaders(std::string_view text) {
    if (!comparable(text))
        return;
    std::vector<engine::FrameListEntry> theirs, ours;
    std::string theirTexture, ourTexture, why;
    const bool a = engine::readFrameList(text, &theirs, &why, &theirTexture);
    const bool b = engine::frame_list::parseFrameList(text, &ours, &why, &ourTexture);
    if (a != b)
        fuzz::fail(a ? "our frame-list reader refused a list pugixml reads"
                     : "our frame-list reader read a list pugixml refuses");
    if (a && (theirs != ours || theirTexture != ourTexture))
        fuzz::fail("the frame-list readers read one list differently");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    engine::FileUtils::getInstance().setContentRoot(fuzz::scratch().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    compareReaders(std::string_view(reinterpret_cast<const char*>(data), size));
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
