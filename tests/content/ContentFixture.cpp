/*
 * Points the engine's shared file lookup at the content pack and reads its manifest before each
 * test, then empties the shared caches and resets the lookup, so that one test's textures and
 * paths do not carry over into the next.
 */
#include "tests/content/ContentFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"

void ContentFixture::SetUp() {
    auto& files = engine::FileUtils::getInstance();
    files.setContentRoot(contentRoot());
    files.setSearchPaths({"images", "images/hd", "sounds"});
    std::optional<PackManifest> read = PackManifest::read(contentRoot() + "/manifest.txt");
    // A fatal failure in SetUp makes gtest skip the test body, so tests can use manifest_ without
    // checking it; TearDown still runs.
    ASSERT_TRUE(read) << "no manifest in " << contentRoot() << " (is plumvale_assets built?)";
    manifest_ = *read;
    ASSERT_TRUE(manifest_.malformed.empty()) << manifest_.malformed.front();
}

void ContentFixture::TearDown() {
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAll();
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance().setSearchPaths({});
    engine::FileUtils::getInstance().setContentRoot("");
}
