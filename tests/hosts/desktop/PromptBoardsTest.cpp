/*
 * Queues prompts through a PromptBoards and reads back which board is on screen and which button
 * index each one was answered with. Asking only queues a prompt; showNext then hangs a board on
 * the overlay, and answerDefault or answerCancel takes it down and reports to the callback given
 * with the prompt. The fixture keeps that callback's results in one list, so a test can check the
 * order of the answers as well as their values.
 */
#include "PromptBoards.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/PictureFixtures.h"

namespace fs = std::filesystem;

namespace {

// The prompts over a running scene, hung from the director's overlay as the window hangs them.
class PromptBoardsTest : public testsupport::EngineTest {
protected:
    // The base class sets up the engine first, since the director is used straight after. Frame
    // and design size are equal, so the view is not scaled.
    void SetUp() override {
        EngineTest::SetUp();
        director().setFrameSize(engine::Size(640, 1136));
        director().setDesignResolutionSize(640, 1136);
        director().runWithScene(engine::Scene::create());
        overlay = engine::Node::create();
        director().setOverlay(overlay);
    }

    // Each answer is logged as the title, a space and the button's index: answering No to "review"
    // adds "review 1". A prompt asked with first set goes ahead of those already waiting.
    void ask(const std::string& title, bool first = false, std::string picture = "") {
        boards.ask(
            Prompt{title, "text", {"Yes", "No"}, std::move(picture), first},
            [this, title](int button) { answers.push_back(title + " " + std::to_string(button)); });
    }
    // What the screen shows now: the open board's title, or nothing.
    std::string shown() const {
        // An empty string stands for no open board, so no prompt in these tests may have an empty
        // title.
        return boards.current() ? boards.current()->getTitle() : std::string();
    }

    PromptBoards boards{engine::ModalBoard::Look{}};
    engine::Node* overlay = nullptr;
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(PromptBoardsTest, OneBoardAtATimeInTheOrderAskedWithTheCannotSaveWarningFirst) {
    ask("review");
    ask("other apps");
    ask("cannot save", true);
    // Asking shows nothing: the board goes up once the host has drawn a frame.
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(overlay->getChildrenCount(), 0u);

    boards.showNext(overlay);
    EXPECT_EQ(shown(), "cannot save");
    boards.showNext(overlay);  // one board at a time
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
    // The answer takes effect at once: the board has left the overlay before any further frame is
    // stepped.
    boards.answerDefault();
    EXPECT_FALSE(boards.isOpen());
    EXPECT_EQ(overlay->getChildrenCount(), 0u);

    boards.showNext(overlay);
    EXPECT_EQ(shown(), "review");
    boards.answerCancel();
    boards.showNext(overlay);
    EXPECT_EQ(shown(), "other apps");
    boards.answerDefault();
    // The queue is empty by now, so this call opens nothing.
    boards.showNext(overlay);
    EXPECT_FALSE(boards.isOpen());
    // The list follows the order of showing, not of asking: the warning was asked last but
    // answered first. Default gives index 0 and cancel gives index 1.
    EXPECT_EQ(answers, (std::vector<std::string>{"cannot save 0", "review 1", "other apps 0"}));
}

TEST_F(PromptBoardsTest, TheTweetSheetShowsTheScreenshotItselfAndAMissingOneLeavesTheText) {
    testsupport::TempDir dir;
    const fs::path picture = dir.path() / "plumvale_image.png";
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(IMG_SavePNG(pixels, picture.c_str()), 0);
    SDL_FreeSurface(pixels);

    ask("Post to Twitter", false, picture.string());
    boards.showNext(overlay);
    ASSERT_TRUE(boards.isOpen());
    EXPECT_TRUE(boards.current()->hasPicture());
    boards.answerDefault();

    // Nothing was ever written under this name. The board must still open, only without a picture.
    ask("Post to Twitter", false, (dir.path() / "gone.png").string());
    boards.showNext(overlay);
    ASSERT_TRUE(boards.isOpen());
    EXPECT_FALSE(boards.current()->hasPicture());
    boards.answerCancel();
    EXPECT_EQ(answers, (std::vector<std::string>{"Post to Twitter 0", "Post to Twitter 1"}));
}
