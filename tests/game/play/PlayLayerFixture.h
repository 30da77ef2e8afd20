#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/core/FarmCore.h"
#include "game/util/WindowUtility.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/FreshStore.h"

// A running scene of the game's design size over the generated content pack and a fresh store,
// for putting one play-screen layer on it, stepping it and taking its picture.
class PlayLayerTest : public testsupport::EngineTest {
protected:
    static constexpr float kW = 640, kH = 1136;

    void SetUp() override {
        EngineTest::SetUp();
        store_.emplace();
        auto& files = engine::FileUtils::getInstance();
        files.setContentRoot(PLUMVALE_CONTENT_DIR);
        files.setSearchPaths({"images", "images/hd", "sounds"});
        director().setFrameSize(engine::Size(kW, kH));
        director().setDesignResolutionSize(kW, kH);
        WindowUtility::calculateDisplayScale(kW, kH);
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
    }

    void TearDown() override {
        EngineTest::TearDown();
        engine::TextureCache::getInstance().removeAll();
        engine::AutoreleasePool::getInstance().drain();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setContentRoot("");
        store_.reset();
    }

    // Draws the running scene at half size into a PNG under the test temp dir and keeps the
    // picture for pixel checks. Answers the file's path.
    std::string shoot(const std::string& name) {
        picture_.emplace(static_cast<int>(kW / 2), static_cast<int>(kH / 2));
        engine::DrawList list;
        scene_->visit(list, engine::AffineTransform::identity());
        picture_->render(list,
                         engine::Viewport::showAll(picture_->getFrameSize(), engine::Size(kW, kH)));
        const std::filesystem::path dir =
            std::filesystem::path(::testing::TempDir()) / "plumvale-play-layers";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(picture_->savePNG(path));
        return path;
    }

    // The colour at a design point of the last picture.
    engine::Color4B pixelAt(float x, float y) const {
        return picture_->readPixel(static_cast<int>(x / 2), static_cast<int>((kH - y) / 2));
    }

    static const char* farmName(FarmCore::FARM_TYPE farm) {
        return farm == FarmCore::JAPAN ? "japan" : farm == FarmCore::ZIMBABWE ? "zimbabwe" : "edo";
    }

    static constexpr FarmCore::FARM_TYPE kFarms[] = {FarmCore::JAPAN, FarmCore::ZIMBABWE,
                                                     FarmCore::EDO};

    std::optional<FreshStore> store_;
    engine::Scene* scene_ = nullptr;
    std::optional<engine::SurfaceRenderer> picture_;
};
