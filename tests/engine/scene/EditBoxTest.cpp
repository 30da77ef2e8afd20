/*
 * Drives an EditBox through taps sent to the director and text passed in as if typed, and compares
 * what its delegate hears. Opening the keyboard, by a tap or by a call, gives the box the focus;
 * typed characters then pass the input mode and the length limit one by one, and each accepted one
 * changes the text and calls textChanged. A newline ends the editing and then reports the return.
 * The focus is one static slot shared by the boxes, so opening a second box ends the editing in
 * the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Scene.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;

namespace {

// Writes down what the box reports, in order.
struct Recorder : EditBoxDelegate {
    void editingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editingDidEnd(EditBox*) override { calls.push_back("end"); }
    // Records the text before any rewrite, so the log shows what the box reported and not what
    // setText put there. With reformat on, it calls setText from inside the callback, which must
    // not lead to another textChanged.
    void textChanged(EditBox* box, const std::string& text) override {
        calls.push_back("changed " + text);
        if (reformat)
            box->setText("[" + text + "]");
    }
    void editingReturn(EditBox*) override { calls.push_back("return"); }

    std::vector<std::string> calls;
    bool reformat = false;
};

using Calls = std::vector<std::string>;

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setFrameSize(Size(640, 1136));
        director().setDesignResolutionSize(640, 1136);
        Scene* scene = Scene::create();
        box_ = EditBox::create(Size(340, 70), "missing_frame.png");
        box_->setPosition(320, 500);  // centred: spans x 150..490, y 465..535
        box_->setDelegate(&recorder_);
        scene->addChild(box_);
        director().runWithScene(scene);
    }
    // gtest calls this before the fixture's members are destroyed, so the reset happens while
    // recorder_ and log_ still exist.
    void TearDown() override { director().reset(); }
    static Director& director() { return Director::getInstance(); }
    static void tap(Vec2 at) {
        director().handleTouchBegan(1, at);
        director().handleTouchEnded(1, at);
    }

    testsupport::LogCapture log_;  // the missing background is reported, quietly
    Recorder recorder_;
    EditBox* box_ = nullptr;
};

TEST_F(EditBoxTest, ATapFocusesAndTheDelegateHearsEachStepInOrder) {
    EXPECT_EQ(director().getTouchDispatcher().getPriority(box_), EditBox::kTouchPriority);
    tap(Vec2(20, 20));  // outside
    EXPECT_EQ(EditBox::focused(), nullptr);
    tap(Vec2(160, 470));
    EXPECT_EQ(EditBox::focused(), box_);
    box_->insertText("5");
    box_->insertText("0");
    box_->deleteBackward();
    box_->returnPressed();
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(recorder_.calls,
              (Calls{"begin", "changed 5", "changed 50", "changed 5", "end", "return"}));
    EXPECT_EQ(box_->getText(), "5");

    // Typed text while nothing is focused goes nowhere; a newline is the return key.
    recorder_.calls.clear();
    box_->insertText("7");
    box_->openKeyboard();
    // The earlier 7 left no trace, so the 8 joins the 5 still in the box. The newline ends the
    // editing, and the 9 after it is not taken.
    box_->insertText("8\n9");
    EXPECT_EQ(recorder_.calls, (Calls{"begin", "changed 58", "end", "return"}));
}

TEST_F(EditBoxTest, MaxLengthCountsCharacters) {
    struct Case {
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
    };
    // A limit of 0 means no limit. In the last case 19 digits and 4 commas make 23 characters,
    // which just fit, and the extra 0 is refused.
    const Case cases[] = {
        {3, {"12345"}, "123"},
        {3, {"1", "2", "3", "4"}, "123"},
        {2,
         {"\xc3\xa9", "ab"},
         "\xc3\xa9"
         "a"},  // é is one character of two bytes
        {0, {"abcdefghij"}, "abcdefghij"},
        {23, {"123,4567,8901,2345,6789", "0"}, "123,4567,8901,2345,6789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box_->setText("");
        box_->setMaxLength(c.maxLength);
        box_->openKeyboard();
        // Drops the begin call, so back() below can only be a report of typing.
        recorder_.calls.clear();
        for (const std::string& t : c.typed)
            box_->insertText(t);
        EXPECT_EQ(box_->getText(), c.text);
        EXPECT_EQ(recorder_.calls.back(), "changed " + c.text);  // nothing said for refusals
        box_->closeKeyboard();
    }
}

TEST_F(EditBoxTest, DecimalModeTakesDigitsAndOnePoint) {
    box_->setInputMode(EditBoxInputMode::Decimal);
    struct Case {
        std::string before, typed, after;
    };
    // In the first case the a, the second point and the minus are refused one at a time, and 12.34
    // remains. The filter looks at the typed characters only, so the comma already in 1,000 stays.
    const Case cases[] = {
        {"", "1a2.3.4-", "12.34"},
        {"0.5", ".7", "0.57"},
        {"", "\xc3\xa9x ", ""},
        {"1,000", "5", "1,0005"},  // text put in by the game is kept as it is
    };
    box_->openKeyboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box_->setText(c.before);
        recorder_.calls.clear();
        box_->insertText(c.typed);
        EXPECT_EQ(box_->getText(), c.after);
        EXPECT_EQ(recorder_.calls.empty(), c.before == c.after);
    }
}

TEST_F(EditBoxTest, TheDelegateMayRewriteTheTextAndFocusMovesBetweenBoxes) {
    recorder_.reformat = true;
    box_->openKeyboard();
    box_->insertText("1");
    EXPECT_EQ(box_->getText(), "[1]");
    EXPECT_EQ(recorder_.calls, (Calls{"begin", "changed 1"}));  // setText says nothing

    Recorder second;
    EditBox* other = EditBox::create(Size(100, 40), "missing_frame.png");
    other->setDelegate(&second);
    director().getRunningScene()->addChild(other);
    other->openKeyboard();
    EXPECT_EQ(recorder_.calls.back(), "end");
    EXPECT_EQ(second.calls, (Calls{"begin"}));
    EXPECT_EQ(EditBox::focused(), other);
    // A box that leaves the scene gives up the focus; otherwise focused() would keep pointing at a
    // removed node.
    other->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
}

// Groups the digits by four from the right after every change, as the lucky lot bet box does.
struct Grouper : EditBoxDelegate {
    // Strips the old commas first, since the text arrives with the earlier grouping in it. For
    // 1,23456 the digits are 123456, and at i = 2 there are 4 left, so a comma goes in and the
    // result is 12,3456.
    void textChanged(EditBox* box, const std::string& text) override {
        ++changes;
        std::string digits;
        for (char c : text)
            if (c != ',')
                digits += c;
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 4 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        box->setText(grouped);
    }
    int changes = 0;
};

TEST_F(EditBoxTest, TextTypedInOneGoIsTakenOneCharacterAtATime) {
    const std::string twenty = "12345678901234567890";
    box_->setInputMode(EditBoxInputMode::Decimal);
    box_->setMaxLength(23);
    Grouper grouper;
    box_->setDelegate(&grouper);
    box_->openKeyboard();
    for (char c : twenty)
        box_->insertText(std::string(1, c));
    const std::string keyed = box_->getText();
    EXPECT_EQ(keyed, "123,4567,8901,2345,6789");  // the box is full at the 19th digit

    box_->setText("");
    grouper.changes = 0;
    // Put in with one call, the text must still go through the delegate after each character: the
    // 4 commas the grouper adds count towards the 23, so the 20th digit is refused. Measuring the
    // raw 20 characters at once would let them all in.
    box_->insertText(twenty);
    EXPECT_EQ(box_->getText(), keyed);
    EXPECT_EQ(grouper.changes, 19);
    box_->insertText("1\n");  // full: the digit is dropped, the newline still returns
    EXPECT_EQ(box_->getText(), keyed);
    EXPECT_FALSE(box_->isEditing());
    // The grouper is a local and dies with this test body, while the box stays in the scene until
    // TearDown.
    box_->setDelegate(&recorder_);
}

TEST_F(EditBoxTest, TouchOffOrHiddenBoxesIgnoreTaps) {
    box_->setTouchEnabled(false);
    tap(Vec2(320, 500));
    EXPECT_EQ(EditBox::focused(), nullptr);
    box_->setTouchEnabled(true);
    box_->setVisible(false);
    tap(Vec2(320, 500));
    EXPECT_EQ(EditBox::focused(), nullptr);
    box_->setVisible(true);
    box_->setTouchPriority(-5);
    EXPECT_EQ(director().getTouchDispatcher().getPriority(box_), -5);
    tap(Vec2(320, 500));
    EXPECT_EQ(EditBox::focused(), box_);
}

TEST_F(EditBoxTest, ATapElsewhereEndsTheEditingAndGoesOnToWhatIsThere) {
    tap(Vec2(320, 500));
    ASSERT_EQ(EditBox::focused(), box_);
    recorder_.calls.clear();
    director().handleTouchBegan(1, Vec2(320, 200));
    director().handleTouchEnded(1, Vec2(320, 200));
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_EQ(recorder_.calls, Calls{"end"});
    // A tap elsewhere while nothing is edited changes nothing.
    tap(Vec2(320, 200));
    EXPECT_EQ(recorder_.calls, Calls{"end"});
}

TEST_F(EditBoxTest, TheCaretBlinksAfterTheTextOnlyWhileEditing) {
    // Runs one frame and counts the caret's quads in it, so each call also moves the blink on by
    // 1/60 s.
    const auto caretQuads = [] {
        director().mainLoop(1.0f / 60);
        // The caret is the only thin quad: the box's own pieces are wide.
        int thin = 0;
        for (const DrawQuad& quad : director().getDrawList().quads()) {
            if (quad.texture == nullptr && quad.corners[1].x - quad.corners[0].x <= 2.5f)
                ++thin;
        }
        return thin;
    };
    EXPECT_EQ(caretQuads(), 0);
    tap(Vec2(320, 500));
    EXPECT_TRUE(box_->caretShown());
    EXPECT_EQ(caretQuads(), 1);
    // With the frame run above this makes 31 frames, a little over half a second since the tap.
    for (int i = 0; i < 30; ++i)
        director().mainLoop(1.0f / 60);
    EXPECT_FALSE(box_->caretShown());  // the hidden half of the blink
    EXPECT_EQ(caretQuads(), 0);
    box_->insertText("7");  // typing brings it back at once
    EXPECT_EQ(caretQuads(), 1);
    box_->closeKeyboard();
    EXPECT_EQ(caretQuads(), 0);
}

}  // namespace
