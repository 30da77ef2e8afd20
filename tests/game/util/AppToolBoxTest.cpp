/*
 * Checks the menu item factories, the banner height and the screenshots of AppToolBox against real
 * pictures, a real directory and the director. The fixture resets the director and points
 * FileUtils at the content folder and a temporary writable directory before each test, then clears
 * the sprite frames and the writable path again. Menu tests call a factory, inspect the normal and
 * pressed images, and activate the item to see the callback run. Screenshot tests call
 * runColouredScene first where a capture should succeed, since one fails while no scene is
 * running, and then look at the files on disk.
 */
#include "game/util/AppToolBox.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/util/WindowUtility.h"
#include "tests/support/FreshStore.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

class AppToolBoxTest : public ::testing::Test {
protected:
    AppToolBoxTest() {
        // The director is a shared singleton, so a scene left by another test must go before this
        // one starts.
        engine::Director::getInstance().reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setContentRoot(PLUMVALE_CONTENT_DIR);
        files.setSearchPaths({"images", "images/hd", "sounds"});
        files.setWritablePath(writable_.directory());
    }
    ~AppToolBoxTest() override {
        // This body runs before writable_ is destroyed, so FileUtils lets go of the directory path
        // while the member still exists.
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::FileUtils::getInstance().setWritablePath("");
    }

    // A scene filled with one colour, running at the given design size.
    void runColouredScene(float width, float height, engine::Color4B colour) {
        engine::Director& director = engine::Director::getInstance();
        // The layer gets the same width and height as the design size, so it covers the whole
        // picture, including the centre pixel that is sampled later.
        director.setDesignResolutionSize(width, height);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(colour, width, height));
        director.runWithScene(scene);
        director.mainLoop(1.0f / 60);
    }

public:
    // Public because a test body belongs to a class derived from the fixture, and C++ does not let
    // it form &AppToolBoxTest::onPress for a protected base member.
    void onPress(engine::Node* sender) { pressedBy_.push_back(sender); }

protected:
    FreshStore writable_;  // a temporary writable directory
    std::vector<engine::Node*> pressedBy_;
};

TEST_F(AppToolBoxTest, AMenuItemShowsThePictureAndStretchesItWhilePressed) {
    engine::MenuItemSprite* item =
        AppToolBox::geneartorMenuItem("btn_shop.png", 7, this, &AppToolBoxTest::onPress);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), 7);
    auto* normal = static_cast<engine::Sprite*>(item->getNormalImage());
    auto* pressed = static_cast<engine::Sprite*>(item->getPressedImage());
    engine::Texture* texture = engine::TextureCache::getInstance().addImage("btn_shop.png");
    EXPECT_EQ(normal->getContentSize(), texture->getContentSize());
    EXPECT_EQ(item->getContentSize(), texture->getContentSize());
    EXPECT_EQ(normal->getScaleY(), 1.0f);
    EXPECT_EQ(pressed->getScaleX(), 1.0f);
    // Only the height is stretched while pressed: a picture 100 high is shown 106 high at its
    // normal width.
    EXPECT_FLOAT_EQ(pressed->getScaleY(), 1.06f);

    item->activate();
    // Comparing the whole list checks two things at once: one activation gives one call, and the
    // sender is the item itself.
    EXPECT_EQ(pressedBy_, std::vector<engine::Node*>{item});
}

TEST_F(AppToolBoxTest, AMenuItemCanComeFromASpriteSheetFrame) {
    // The sheet has to be in the frame cache before the factory runs, because the factory is given
    // a frame name and no file.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
        "sheet_lukeylot.plist", "sheet_lukeylot.png"));
    int presses = 0;
    engine::MenuItemSprite* item = AppToolBox::geneartorMenuItemWithSpriteFrameName(
        "a_lot.png", 3, [&](engine::Node*) { ++presses; });
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance().spriteFrameByName("a_lot.png");
    EXPECT_EQ(item->getNormalImage()->getContentSize(), frame->getOriginalSize());
    EXPECT_FLOAT_EQ(item->getPressedImage()->getScaleY(), 1.06f);
    EXPECT_EQ(item->getTag(), 3);
    item->activate();
    EXPECT_EQ(presses, 1);
}

TEST_F(AppToolBoxTest, AMissingPictureOrFrameStillMakesAWorkingButton) {
    LogCapture log;
    int presses = 0;
    auto press = [&](engine::Node*) { ++presses; };
    engine::MenuItemSprite* fromFile =
        AppToolBox::geneartorMenuItem("no_such_button.png", 1, press);
    engine::MenuItemSprite* fromFrame =
        AppToolBox::geneartorMenuItemWithSpriteFrameName("no_such_frame.png", 2, press);
    // Both items must have a pressed image and a live callback even though their names match
    // nothing. The null checks are assertions because the lines after them use the pointers.
    for (engine::MenuItemSprite* item : {fromFile, fromFrame}) {
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->getPressedImage(), nullptr);
        EXPECT_FLOAT_EQ(item->getPressedImage()->getScaleY(), 1.06f);
        item->activate();
    }
    EXPECT_EQ(fromFrame->getTag(), 2);
    EXPECT_EQ(presses, 2);
}

TEST_F(AppToolBoxTest, TheBannerHeightFollowsTheDisplayType) {
    // A 640 x 1136 design has display type 1.0 and gives 100; 320 x 480 has display type 0.5 and
    // gives 50.
    WindowUtility::calculateDisplayScale(640, 1136);
    EXPECT_EQ(AppToolBox::getADynamicHeight(), 100.0f);
    WindowUtility::calculateDisplayScale(320, 480);
    EXPECT_EQ(AppToolBox::getADynamicHeight(), 50.0f);
}

TEST_F(AppToolBoxTest, TheScreenshotPathIsTheWritableDirectoryFollowedByTheName) {
    const std::string dir = engine::FileUtils::getInstance().getWritablePath();
    // The name is appended with no separator of its own, so the directory must already end in a
    // slash.
    ASSERT_EQ(dir.back(), '/');
    EXPECT_EQ(AppToolBox::filePathTempScreenShot("plumvale_image.jpg"), dir + "plumvale_image.jpg");
    EXPECT_EQ(AppToolBox::filePathTempScreenShot(""), dir);
}

TEST_F(AppToolBoxTest, AScreenshotIsAJpegOfTheRunningSceneAtTheWindowSize) {
    runColouredScene(640, 1136, engine::Color4B{200, 40, 40, 255});
    ASSERT_TRUE(AppToolBox::screenShot("plumvale_image.jpg"));

    const std::string path = AppToolBox::filePathTempScreenShot("plumvale_image.jpg");
    std::ifstream in(path, std::ios::binary);
    // Zeroed so that a file shorter than three bytes fails the comparison. A JPEG starts with the
    // marker FF D8, and the FF after it opens the next marker.
    unsigned char magic[3] = {};
    in.read(reinterpret_cast<char*>(magic), 3);
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    EXPECT_EQ(magic[2], 0xFF);

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The decoder may choose another pixel layout. RGBA32 puts the bytes in the order red, green,
    // blue, alpha on any machine, which the index arithmetic below relies on.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 1136);
    // Rows are pitch bytes apart, which may be more than width times 4. For 640 x 1136 this is row
    // 568, column 320, so 568 * pitch + 1280 bytes from the start.
    const auto* centre = static_cast<const Uint8*>(picture->pixels) +
                         (picture->h / 2) * picture->pitch + (picture->w / 2) * 4;
    EXPECT_NEAR(centre[0], 200, 12);  // JPEG is lossy
    EXPECT_NEAR(centre[1], 40, 12);
    EXPECT_NEAR(centre[2], 40, 12);
    SDL_FreeSurface(picture);
}

TEST_F(AppToolBoxTest, AScreenshotThatCannotBeTakenOrWrittenLeavesNoFile) {
    LogCapture log;
    EXPECT_FALSE(AppToolBox::screenShot("plumvale_image.jpg"));  // no scene yet
    // With a scene running, the next two failures can come only from the file names.
    runColouredScene(640, 1024, engine::Color4B{0, 0, 0, 255});
    EXPECT_FALSE(AppToolBox::screenShot("../escape.jpg"));
    EXPECT_FALSE(AppToolBox::screenShot("missing_dir/plumvale_image.jpg"));
    EXPECT_FALSE(fs::exists(fs::path(writable_.directory()) / "plumvale_image.jpg"));
    // Had the name been followed, "../escape.jpg" would have landed beside the writable directory,
    // so the parent is checked too.
    EXPECT_FALSE(fs::exists(fs::path(writable_.directory()).parent_path() / "escape.jpg"));
    EXPECT_GE(log.lines().size(), 2u);
}

TEST_F(AppToolBoxTest, AFailedScreenshotLeavesNoEarlierPictureBehindForTheTweet) {
    // A picture from an earlier tweet must not be posted in place of the one that failed.
    const fs::path stale = fs::path(writable_.directory()) / "plumvale_image.jpg";
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the screenshot is tried.
    const auto leaveStalePicture = [&] { std::ofstream(stale) << "an earlier screenshot"; };
    LogCapture log;

    leaveStalePicture();
    EXPECT_FALSE(AppToolBox::screenShot("plumvale_image.jpg"));  // no scene
    EXPECT_FALSE(fs::exists(stale));

    runColouredScene(640, 1024, engine::Color4B{0, 0, 0, 255});
    // A directory under the target name cannot be opened as a file for writing. It is empty, so a
    // plain remove could delete it; the check below shows that the clean-up does not.
    fs::create_directory(fs::path(writable_.directory()) / "blocked.jpg");
    EXPECT_FALSE(AppToolBox::screenShot("blocked.jpg"));  // cannot be written: left alone
    EXPECT_TRUE(fs::is_directory(fs::path(writable_.directory()) / "blocked.jpg"));

    leaveStalePicture();
    ASSERT_TRUE(AppToolBox::screenShot("plumvale_image.jpg"));
    // The stale text is 21 bytes long, so a size above 1000 cannot be the old content.
    EXPECT_GT(fs::file_size(stale), 1000u);  // replaced by the new picture
}

}  // namespace
