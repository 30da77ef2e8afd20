/*
 * Supplies the shared setting for tests of the three coin fields. Each test gets a running scene,
 * loaded sprite sheets, a repeatable random source, recorded sounds and one recorder that collects
 * what the fields report. A test shows a field, queues the point a coin should land on, throws it
 * and runs frames until it rests. The checking helpers then read the sprites in the coin batch and
 * compare them with the field's counter. Because the engine services are shared by the whole
 * process, teardown empties them for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/play/CoinLayer.h"
#include "game/play/EdoCoinLayer.h"
#include "game/play/ZCoinLayer.h"
#include "game/util/RandomSource.h"
#include "game/util/Sound.h"
#include "game/util/Timer.h"
#include "game/util/WindowUtility.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/FreshStore.h"

namespace fieldtest {

// What the fields tell their scene, in order.
struct RecordingFieldDelegate : CoinLayerDelegate, ZCoinLayerDelegate, EdoCoinLayerDelegate {
    // Fields of several farms shown in one test report to the same recorder, so these lists mix
    // their values in the order of the calls.
    void earned(long long value) override { earnedValues.push_back(value); }
    void earnedAtlas(long long value) override { atlasValues.push_back(value); }
    void changedFactory() override { ++factoryChanges; }
    void touchedLuckyMachine() override { ++machineTaps; }
    void touchedLuckyMachineError() override { ++machineErrors; }

    std::vector<long long> earnedValues;
    std::vector<long long> atlasValues;
    int factoryChanges = 0;
    int machineTaps = 0;
    int machineErrors = 0;
};

// A 640 x 1136 design (so w(n) = h(n) = n and the banner is 100 high) with the placeholder pack's
// sheets loaded, a fresh store, recorded sounds and a running scene for the field.
class CoinFieldTest : public testsupport::EngineTest {
public:
    static constexpr float kW = 640, kH = 1136, kBand = 100;

    void SetUp() override {
        EngineTest::SetUp();
        auto& files = engine::FileUtils::getInstance();
        files.setContentRoot(PLUMVALE_CONTENT_DIR);
        files.setSearchPaths({"images", "images/hd", "sounds"});
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"sheet_coin.plist", "sheet_z_coin.plist", "sheet_edo_coin.plist",
                                  "sheet_lukeylot.plist"}) {
            ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        }
        WindowUtility::calculateDisplayScale(kW, kH);
        director().setDesignResolutionSize(kW, kH);
        auto audio = std::make_unique<engine::RecordingAudioEngine>();
        // The raw pointer is taken before the move empties the unique_ptr. The audio engine owns
        // the object from then on, so audio_ only borrows it and must not be used after TearDown
        // destroys the instance.
        audio_ = audio.get();
        engine::AudioEngine::setShared(std::move(audio));
        // Values left queued by an earlier test would otherwise decide this test's first draws;
        // the fixed seed makes unqueued draws repeatable.
        RandomSource::shared().clearQueue();
        RandomSource::shared().seed(7);
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    void TearDown() override {
        Timer::releaseTimer();
        EngineTest::TearDown();
        engine::AudioEngine::destroyInstance();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAll();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setContentRoot("");
        RandomSource::shared().clearQueue();
    }

    template <class Layer>
    Layer* shown(Layer* layer) {
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        return layer;
    }
    CoinLayer* japan() { return shown(CoinLayer::create(&recorder)); }
    ZCoinLayer* zimbabwe() { return shown(ZCoinLayer::create(&recorder)); }
    EdoCoinLayer* edo() { return shown(EdoCoinLayer::create(&recorder)); }

    // Rounding to whole frames matters: run(0.4f) is 24 frames, and run(1.0f / 60) stays one frame
    // even if the product falls just below 1.
    static void run(float seconds) { runFrames(static_cast<int>(std::lround(seconds * 60))); }

    // The next touch-down point the field draws will be `p` (whole steps inside the area).
    template <class Field>
    static void queuePoint(Field* field, engine::Vec2 p) {
        // The field draws x first and then y, as offsets from the area's lower left corner. With
        // an area starting at (50, 180), the point (400, 300) queues 350 and 120. A point below
        // either minimum would become a huge unsigned number.
        RandomSource::shared().queue(
            {static_cast<uint32_t>(std::lround(p.x - field->getDropAreaMinX())),
             static_cast<uint32_t>(std::lround(p.y - field->getDropAreaMinY()))});
    }

    // Throws one coin of the type to `p` and lets it land with every merge it starts.
    static void land(CoinLayer* field, int type, engine::Vec2 p) {
        queuePoint(field, p);
        field->maked(static_cast<COIN_TYPE>(type));
        // A flight lasts 48 frames, so these 60 leave 12 for merges.
        run(1.0f);
    }
    static void land(ZCoinLayer* field, int type, engine::Vec2 p) {
        queuePoint(field, p);
        field->maked(static_cast<ZDOLLAR_COIN_TYPE>(type));
        run(1.0f);
    }
    static void land(EdoCoinLayer* field, int type, engine::Vec2 p) {
        queuePoint(field, p);
        field->maked(static_cast<EDO_COIN_TYPE>(type), MAKE_POINT_FACTORY);
        run(1.0f);
    }

    // The i-th of a row of distinct resting places across the field.
    static engine::Vec2 spot(int i) {
        // Eight places to a row, 60 apart, and 70 up for the next row: spot(0) is (80, 250),
        // spot(7) is (500, 250) and spot(8) is (80, 320).
        return engine::Vec2(80.0f + 60.0f * static_cast<float>(i % 8),
                            250.0f + 70.0f * static_cast<float>(i / 8));
    }

    static std::vector<Money*> coins(const engine::SpriteBatch* batch) {
        std::vector<Money*> all;
        for (engine::Node* child : batch->getChildren())
            all.push_back(static_cast<Money*>(child));
        return all;
    }

    // Resting coins by type.
    template <class Field>
    static std::map<int, int> resting(const Field* field) {
        std::map<int, int> byType;
        for (Money* coin : coins(field->getCoinBatch())) {
            // A coin in flight cannot be touched yet and is left out.
            if (coin->canTouch())
                ++byType[coin->getTag()];
        }
        return byType;
    }

    // The counter and the sprites agree once everything has settled: every resting coin is
    // counted once, nothing is waiting to be made.
    template <class Field>
    static void expectCounterAgrees(const Field* field) {
        using Table = typename Field::Table;
        std::map<int, int> onField = resting(field);
        for (int t = 0; t < static_cast<int>(Table::kCoins.size()); ++t) {
            int expected = onField.count(t) ? onField[t] : 0;
            if constexpr (std::is_same_v<Field, CoinLayer>) {
                // Dark matter is gathered in one centre sprite, so counting sprites would give 1
                // where the counter holds, say, 5; the centre's own count is the one to compare.
                if (t == COIN_DARK_MATTER) {
                    const DarkMatter* centre = field->getCenterDarkMatter();
                    expected = centre ? centre->getCount() : 0;
                }
            }
            EXPECT_EQ(field->getCoinCounter()->getCount(static_cast<typename Table::CoinType>(t)),
                      expected)
                << "type " << t;
            if (t < Table::kFixedValueCoins) {
                EXPECT_EQ(field->getCoinCounter()->getVacuumCount(
                              static_cast<typename Table::CoinType>(t)),
                          0)
                    << "type " << t;
            }
        }
    }

    // The money the sprites on the field stand for.
    template <class Field>
    static long long spriteValue(const Field* field) {
        // Coins in flight count here too, unlike in resting().
        long long sum = 0;
        for (Money* coin : coins(field->getCoinBatch()))
            sum = MoneyMath::add(sum, coin->getValue());
        return sum;
    }

    // Taking the list also empties it, so a call returns only what was played since the last one.
    std::vector<std::string> sounds() { return audio_->takePlayedEffects(); }

    FreshStore store;
    RecordingFieldDelegate recorder;
    engine::Scene* scene = nullptr;
    engine::RecordingAudioEngine* audio_ = nullptr;
};

}  // namespace fieldtest
