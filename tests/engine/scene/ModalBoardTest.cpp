/*
 * Puts a ModalBoard in the director's overlay above a running scene and checks that it takes the
 * touches, answers once and leaves. A touch that begins and ends on the same button, or a call to
 * answerDefault or answerCancel, hands the button's index to the callback, and the board is then
 * gone from the overlay. The scene underneath has a full-screen button and a recording layer that
 * would notice a touch let through. The breaking of text into lines is tested through the static
 * wrap().
 */
#include "engine/scene/ModalBoard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/res/Fonts.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/TouchRecorder.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

namespace {

// A running scene with a touch layer and a full-width button under where the board goes, and
// the board hung from the director's overlay as the desktop host hangs its prompts.
class ModalBoardTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setFrameSize(Size(640, 1136));
        director().setDesignResolutionSize(640, 1136);
        Scene* scene = Scene::create();
        under = TouchRecorder::create();
        scene->addChild(under);
        Node* picture = Node::create();
        picture->setContentSize(Size(640, 1136));
        // Centred at (320, 568), the 640 x 1136 picture covers the whole screen, so a touch that
        // gets past the board counts as a press wherever it lands.
        Menu* menu = Menu::create(
            MenuItemSprite::create(picture, nullptr, [this](Node*) { ++menuPresses; }));
        menu->setPosition(320, 568);
        scene->addChild(menu);
        director().runWithScene(scene);
        overlay = Node::create();
        director().setOverlay(overlay);
    }

    ModalBoard* ask(const std::string& text, std::vector<std::string> buttons,
                    Texture* picture = nullptr) {
        // The area leaves out the top 100 of the 1136 high screen. The answers are button indexes,
        // counted from 0 in the order given.
        ModalBoard::Look look;
        look.area = Rect(0, 0, 640, 1036);
        ModalBoard* board = ModalBoard::create(
            "Plumvale", text, buttons, look, [this](int button) { answers.push_back(button); },
            picture);
        overlay->addChild(board);
        return board;
    }

    // No move is sent between the two, so the board must judge the release by its own position.
    static void touch(Vec2 down, Vec2 up) {
        director().handleTouchBegan(1, down);
        director().handleTouchEnded(1, up);
    }
    static Vec2 centre(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }

    Node* overlay = nullptr;
    TouchRecorder* under = nullptr;
    int menuPresses = 0;
    std::vector<int> answers;
};

TEST_F(ModalBoardTest, ItTakesEveryTouchAndAButtonAnswersOnceWhenTheFingerLiftsOnIt) {
    ModalBoard* board = ask("Enjoying Plumvale?", {"Review now", "Not now"});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->getButtonCount(), 2u);
    const Rect review = board->getButtonRect(0), later = board->getButtonRect(1);
    EXPECT_LT(review.getMaxX(), later.getMinX());  // side by side, the default first
    EXPECT_TRUE(board->getBoardRect().containsPoint(centre(review)));

    // Outside the buttons, and a press slid off its button: nothing answers, nothing behind
    // the board hears the touch.
    touch(Vec2(20, 20), Vec2(20, 20));
    touch(centre(review), Vec2(20, 20));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(menuPresses, 0);
    EXPECT_TRUE(under->log.empty());

    touch(centre(later), centre(later));
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(board->isAnswered());
    // Answering alone took the board out of the overlay; no frame has run in between.
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    board = nullptr;  // gone from the overlay; the pool may free it
    // With the board gone the game takes touches again.
    touch(Vec2(320, 568), Vec2(320, 568));
    EXPECT_EQ(menuPresses, 1);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(ModalBoardTest, ReturnAnswersTheFirstButtonAndEscapeTheLast) {
    ModalBoard* first = ask("Leave Plumvale?", {"Leave", "Stay"});
    first->answerDefault();
    first->answerCancel();  // already answered: no second answer
    ModalBoard* second = ask("Leave Plumvale?", {"Leave", "Stay"});
    second->answerCancel();
    ModalBoard* alone = ask("Thank you!", {"OK"});
    // With a single button the last is also the first, so cancelling gives 0.
    alone->answerCancel();
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 0}));
}

TEST_F(ModalBoardTest, TheSceneBehindKeepsRunningAndTheBoardIsDrawnOverIt) {
    int ticks = 0;
    // Interval 0 runs the tick every frame: one frame without the overlay and three with it make
    // at least 4.
    director().getRunningScene()->schedule([&](float) { ++ticks; }, 0, "tick");
    ModalBoard* board = ask("Best totals", {"OK"});
    const RefPtr<Node> keep(overlay);  // the director lets go of it while it is off
    // Counts the quads of a frame without the overlay; with the board back there must be more.
    const size_t sceneOnly = [] {
        Director::getInstance().setOverlay(nullptr);
        Director::getInstance().mainLoop(testsupport::kFrame);
        return Director::getInstance().getDrawList().quads().size();
    }();
    director().setOverlay(overlay);
    runFrames(3);
    EXPECT_GE(ticks, 4);
    EXPECT_GT(director().getDrawList().quads().size(), sceneOnly);
    board->answerDefault();
}

TEST_F(ModalBoardTest, LongTextIsWrappedToTheBoardAndAPictureStandsBesideIt) {
    const std::string help =
        "The Zimbabwe farm opens when the Japan farm's total reaches "
        "10,000,000,000,000,000 yen.";
    ModalBoard* board = ask(help, {"OK"});
    EXPECT_GT(board->getLines().size(), 1u);
    // Joined with single spaces the lines must give the text again, as each break replaces one
    // space and the help has no newlines.
    std::string joined;
    for (const std::string& line : board->getLines())
        joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, help);  // wrapped at spaces, nothing lost
    const Rect area(0, 0, 640, 1036);
    const Rect onScreen = board->getBoardRect();
    EXPECT_GE(onScreen.getMinX(), area.getMinX());
    EXPECT_LE(onScreen.getMaxX(), area.getMaxX());
    board->answerDefault();

    // The tweet sheet: the screenshot beside the text, scaled into the board.
    Texture* shot = Texture::createWithImage(Image(640, 1136));
    // At 1136 the picture is taller than the 1036 area, so the board stays inside only if the
    // picture is scaled down.
    ModalBoard* sheet = ask("My farm makes 1万円 every 3 s", {"Post", "Cancel"}, shot);
    EXPECT_TRUE(sheet->hasPicture());
    EXPECT_TRUE(
        area.containsPoint(Vec2(sheet->getBoardRect().getMaxX(), sheet->getBoardRect().getMaxY())));
    sheet->answerCancel();
}

TEST(ModalBoardWrap, BreaksAtNewlinesThenSpacesThenInsideAWordTooLongForALine) {
    // The breaks depend on real glyph widths, so the test cannot run where the font is missing.
    if (!Fonts::getInstance().font("Arial", 24))
        GTEST_SKIP() << "no font to measure with";
    // The empty line between the two newlines is kept.
    EXPECT_EQ(ModalBoard::wrap("one\n\ntwo", "Arial", 24, 500),
              (std::vector<std::string>{"one", "", "two"}));
    // 90 is enough for one of these words but not for two with a space.
    const std::vector<std::string> words = ModalBoard::wrap("aaaa bbbb cccc", "Arial", 24, 90);
    EXPECT_EQ(words, (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    const std::vector<std::string> long_ =
        ModalBoard::wrap("12345678901234567890", "Arial", 24, 60);
    // Where the digits break depends on the font, so the test asks only that no piece is empty and
    // that together they give the text.
    ASSERT_GT(long_.size(), 1u);
    std::string back;
    for (const std::string& part : long_) {
        EXPECT_FALSE(part.empty());
        back += part;
    }
    EXPECT_EQ(back, "12345678901234567890");
}

}  // namespace
