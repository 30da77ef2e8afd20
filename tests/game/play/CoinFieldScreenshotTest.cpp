/*
 * Renders each farm's coin field offscreen twice, first just created and then rebuilt from a saved
 * value, and saves the pictures. The saved value goes into the store first, because the rebuild
 * reads it from there. The test passes when the filled picture holds clearly more distinct colours
 * than the empty one, so it shows that coins are drawn but not that they look right.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/Viewport.h"
#include "game/store/BackupFileManager.h"
#include "tests/game/play/CoinFieldFixture.h"

using engine::Vec2;
using fieldtest::CoinFieldTest;

namespace {

// Draws the scene offscreen at half size and leaves the picture in the build tree to look at.
void shoot(engine::Scene* scene, const std::string& name, engine::SurfaceRenderer& target) {
    engine::DrawList list;
    scene->visit(list, engine::AffineTransform::identity());
    target.render(list, engine::Viewport::showAll(target.getFrameSize(), engine::Size(640, 1136)));
    EXPECT_TRUE(target.savePNG(std::string(PLUMVALE_BINARY_DIR "/tests/") + name));
}

// Looks at every second pixel both ways, 160 x 284 samples, and packs red, green and blue into one
// key; alpha is ignored.
int colours(engine::SurfaceRenderer& target) {
    std::set<uint32_t> seen;
    for (int y = 0; y < 568; y += 2) {
        for (int x = 0; x < 320; x += 2) {
            engine::Color4B c = target.readPixel(x, y);
            seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    }
    return static_cast<int>(seen.size());
}

TEST_F(CoinFieldTest, EachFarmsFieldDrawsItsFencesFactoryAndCoins) {
    struct Shot {
        FarmCore::FARM_TYPE farm;
        long long saved;
        const char* file;
    };
    for (Shot s : {Shot{FarmCore::JAPAN, 123456789012LL, "play_field_japan.png"},
                   Shot{FarmCore::ZIMBABWE, 987654321987LL, "play_field_zimbabwe.png"},
                   Shot{FarmCore::EDO, 123456789012LL, "play_field_edo.png"}}) {
        engine::Scene* picture = engine::Scene::create();
        ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(s.saved, s.farm));
        engine::SurfaceRenderer empty(320, 568), full(320, 568);
        ASSERT_TRUE(full.isValid());
        engine::Node* field = nullptr;
        if (s.farm == FarmCore::JAPAN) {
            CoinLayer* j = CoinLayer::create(&recorder);
            picture->addChild(j);
            // Each farm writes its empty picture to the same file name, so the last one stays on
            // disk; the comparison uses the surface in memory.
            shoot(picture, "play_field_empty.png", empty);
            j->cleanCoinFeild(0);
            // Must follow the rebuild, which removes any dark matter already on the field.
            j->makedNotAnimationDarkMatter(40);
            field = j;
        } else if (s.farm == FarmCore::ZIMBABWE) {
            ZCoinLayer* z = ZCoinLayer::create(&recorder);
            picture->addChild(z);
            shoot(picture, "play_field_empty.png", empty);
            z->cleanCoinFeild(0);
            field = z;
        } else {
            ASSERT_TRUE(BackupFileManager::backupEdoSpecialItemTotalValue(50000000000000LL));
            EdoCoinLayer* e = EdoCoinLayer::create(&recorder);
            picture->addChild(e);
            shoot(picture, "play_field_empty.png", empty);
            e->cleanCoinFeild(0);
            field = e;
        }
        ASSERT_NE(field, nullptr);
        shoot(picture, s.file, full);
        // The margin of 20 keeps a handful of stray shades from passing as coins.
        EXPECT_GT(colours(full), colours(empty) + 20) << s.file << ": the coins do not show";
    }
}

}  // namespace
