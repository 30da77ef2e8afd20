/*
 * Builds a dialog of title, text, optional picture and a row of buttons, and holds back the
 * touches that reach it until one button is chosen. The work of init runs in a fixed order: the
 * text is wrapped first, the line count gives the board's height, and the parts are then placed
 * from the top down. Touches follow one finger from press to release; a release on the button
 * where it began goes to answer, which removes the board and then calls back with the button's
 * index.
 */
#include "engine/scene/ModalBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/res/FontRasteriser.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StretchableFrame.h"
#include "engine/scene/TextLabel.h"

namespace engine {

namespace {

// Design lengths of the board, laid out for a 640-wide design.
constexpr float kPadding = 28;
constexpr float kGap = 16;
constexpr int kTitleSize = 30;
constexpr int kTextSize = 24;
constexpr int kButtonTextSize = 26;
constexpr float kButtonHeight = 64;
constexpr float kMaxBoardWidth = 560;
constexpr float kMaxPictureHeight = 300;
constexpr Color4B kDim{0, 0, 0, 140};
constexpr Color4B kBoardColour{250, 240, 214, 255};
constexpr Color4B kButtonColour{214, 120, 40, 255};
constexpr Color3B kPressedTint{170, 170, 170};

// Without a font, an estimate that keeps the board's layout sensible.
float textWidth(const std::string& fontName, const std::string& text, int fontSize) {
    int w = 0;
    // The estimate counts bytes, not characters: 10 bytes at size 24 give 10 * 24 * 0.55 = 132.
    if (!FontRasteriser::platform().measure(text, fontName, fontSize, &w, nullptr))
        return static_cast<float>(text.size()) * static_cast<float>(fontSize) * 0.55f;
    return static_cast<float>(w);
}

float lineHeight(const std::string& fontName, int fontSize) {
    int spacing = 0;
    // The text is empty because only the line spacing is wanted. Without a font, size 24 gives
    // 28.8.
    if (!FontRasteriser::platform().measure("", fontName, fontSize, nullptr, &spacing))
        return static_cast<float>(fontSize) * 1.2f;
    return static_cast<float>(spacing);
}

// The length in bytes of the UTF-8 character that starts with this byte.
size_t characterLength(unsigned char lead) {
    // Tested from the highest range down: 0xE4 gives 3. A stray continuation byte such as 0x80
    // counts as 1, so a caller stepping by this length moves forward on malformed text too.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// A nine-slice picture of that size over a plain colour that shows where the picture is missing.
Node* panel(const std::string& picture, const Size& size, Color4B fallback) {
    Node* node = Node::create();
    node->setContentSize(size);
    StretchableFrame* frame = picture.empty() ? nullptr : StretchableFrame::create(picture);
    // A texture at most one unit wide counts as a missing picture.
    if (!frame || !frame->getTexture() || frame->getTexture()->getContentSize().width <= 1) {
        node->addChild(LayerColor::create(fallback, size.width, size.height));
        return node;
    }
    frame->setContentSize(size);
    frame->setPosition(size.width / 2, size.height / 2);
    node->addChild(frame);
    return node;
}

}  // namespace

// Splits the text at newlines, then fills lines greedily word by word, measuring the whole line
// with each new word. With room for five equal-width characters, "ab cd ef" gives "ab cd" and
// "ef".
std::vector<std::string> ModalBoard::wrap(const std::string& text, const std::string& fontName,
                                          int fontSize, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound is inclusive so that empty text still gives one empty line, and "a\n" gives "a"
    // and an empty line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            // The next word with the spaces before it.
            size_t wordEnd = paragraph.find(' ', paragraph.find_first_not_of(' ', i));
            // Reached for the last word, and also when only spaces are left: the inner search then
            // returns npos, and so does the outer one.
            if (wordEnd == std::string::npos)
                wordEnd = paragraph.size();
            const std::string word = paragraph.substr(i, wordEnd - i);
            if (textWidth(fontName, line + word, fontSize) <= maxWidth) {
                line += word;
                i = wordEnd;
                continue;
            }
            // The word does not fit after what is already there, so the line is closed and the
            // same word is tried again on a fresh one, without its leading spaces. Only a word
            // that fails on an empty line goes on to be split.
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
                i = paragraph.find_first_not_of(' ', i);
                if (i == std::string::npos)
                    i = paragraph.size();
                continue;
            }
            // A word wider than a whole line: as many characters as fit (at least one).
            size_t take = 0;
            // The first character is taken without measuring; otherwise a width too small for one
            // character would leave i where it is and the loop would not end.
            while (take < word.size()) {
                const size_t next = take + characterLength(static_cast<unsigned char>(word[take]));
                if (take > 0 && textWidth(fontName, word.substr(0, next), fontSize) > maxWidth)
                    break;
                take = next;
            }
            lines.push_back(word.substr(0, take));
            i += take;
        }
        // An empty paragraph adds an empty line here, which keeps blank lines in the text as
        // vertical space.
        lines.push_back(line);
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return lines;
}

ModalBoard* ModalBoard::create(const std::string& title, const std::string& text,
                               const std::vector<std::string>& buttons, const Look& look,
                               Answer answer, Texture* picture) {
    auto* board = new ModalBoard();
    return finishCreate(board, board->init(title, text, buttons, look, std::move(answer), picture));
}

Node* ModalBoard::makeButton(const std::string& label, const Look& look, const Size& size) {
    Node* button = panel(look.buttonPicture, size, kButtonColour);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    TextLabel* text = TextLabel::create(label, look.fontName, kButtonTextSize);
    text->setColor(look.buttonInk);
    text->setPosition(size.width / 2, size.height / 2);
    // Leaves 6 units free on either side: on a 240-wide button a label 285 wide is scaled by 228 /
    // 285 = 0.8.
    if (text->getContentSize().width > size.width - 12)
        text->setScale((size.width - 12) / text->getContentSize().width);
    button->addChild(text, 1);
    return button;
}

bool ModalBoard::init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& buttons, const Look& look, Answer answer,
                      Texture* picture) {
    // A board without buttons could not be answered, and answering is how it closes itself, so it
    // is refused.
    if (!Layer::init() || buttons.empty())
        return false;
    title_ = title;
    answer_ = std::move(answer);
    const Size design = Director::getInstance().getWinSize();
    const Rect area = look.area.size.width > 0 ? look.area : Rect(Vec2(), design);
    // The dimming covers the whole window even when the board is confined to a smaller area.
    addChild(LayerColor::create(kDim, design.width, design.height));

    // In an area 640 wide this is min(560, 608) = 560, which leaves 504 inside the padding.
    const float width = std::min(kMaxBoardWidth, area.size.width - 2 * kGap);
    const float inner = width - 2 * kPadding;

    // The picture takes the left of the content, the text the rest.
    Size pictureSize;
    if (picture && picture->getContentSize().width > 1) {
        // The picture is shrunk if needed but not enlarged, keeping its proportions. With inner at
        // 504, a 400 x 200 picture may be 211.68 wide, so its scale is about 0.53 and its height
        // about 106.
        const Size natural = picture->getContentSize();
        const float scale =
            std::min({1.0f, inner * 0.42f / natural.width, kMaxPictureHeight / natural.height});
        pictureSize = Size(natural.width * scale, natural.height * scale);
    }
    const float textX = pictureSize.width > 0 ? pictureSize.width + kGap : 0;
    // Wrapping uses the width left beside the picture and must come before the height, which
    // depends on the number of lines.
    lines_ = wrap(text, look.fontName, kTextSize, inner - textX);
    const float textLine = lineHeight(look.fontName, kTextSize);
    const float textHeight = textLine * static_cast<float>(lines_.size());
    const float titleHeight = title.empty() ? 0 : lineHeight(look.fontName, kTitleSize) + kGap;
    // Picture and text stand side by side, so the taller one sets the height. With a title height
    // of 52 and 86.4 of text, the board is 28 + 52 + 86.4 + 24 + 64 + 28 = 282.4 high.
    const float contentHeight = std::max(textHeight, pictureSize.height);
    const float height =
        kPadding + titleHeight + contentHeight + kGap * 1.5f + kButtonHeight + kPadding;

    board_ = panel(look.boardPicture, Size(width, height), kBoardColour);
    board_->setAnchorPoint(Vec2(0.5f, 0.5f));
    board_->setPosition(area.getMidX(), area.getMidY());
    // A board taller than its area (a long text) is shrunk to fit rather than cut off.
    if (height > area.size.height - kGap)
        board_->setScale(std::max(0.1f, (area.size.height - kGap) / height));
    addChild(board_, 1);

    // The top edge of the space still free, in the board's own coordinates; it moves down past the
    // title.
    float y = height - kPadding;
    if (!title.empty()) {
        TextLabel* label = TextLabel::create(title, look.fontName, kTitleSize);
        label->setColor(look.titleInk);
        if (label->getContentSize().width > inner)
            label->setScale(inner / label->getContentSize().width);
        label->setPosition(width / 2, y - (titleHeight - kGap) / 2);
        board_->addChild(label, 1);
        y -= titleHeight;
    }
    if (pictureSize.width > 0) {
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setScale(pictureSize.width / picture->getContentSize().width);
        sprite->setPosition(kPadding + pictureSize.width / 2, y - pictureSize.height / 2);
        board_->addChild(sprite, 1);
        picture_ = sprite;
    }
    // Text beside a picture starts at its top; text alone is centred, as a phone's alert is.
    const bool centred = pictureSize.width == 0;
    // A blank line gets no label but keeps its place, because positions come from the index.
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty())
            continue;
        TextLabel* label = TextLabel::create(lines_[i], look.fontName, kTextSize);
        label->setColor(look.ink);
        const float lineY = y - textLine * (static_cast<float>(i) + 0.5f);
        if (centred) {
            label->setPosition(width / 2, lineY);
        } else {
            label->setAnchorPoint(Vec2(0, 0.5f));
            label->setPosition(kPadding + textX, lineY);
        }
        board_->addChild(label, 1);
    }

    const float count = static_cast<float>(buttons.size());
    // The row shares the inner width up to a limit per button. With 504, two buttons would get 244
    // and are held to 240, while three get about 157.
    const float buttonWidth = std::min(240.0f, (inner - kGap * (count - 1)) / count);
    const float rowWidth = buttonWidth * count + kGap * (count - 1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        Node* button = makeButton(buttons[i], look, Size(buttonWidth, kButtonHeight));
        // The row is centred: two 240-wide buttons on a 560-wide board make a row of 496, so their
        // centres are at 152 and 408.
        button->setPosition(
            (width - rowWidth) / 2 + buttonWidth / 2 + static_cast<float>(i) * (buttonWidth + kGap),
            kPadding + kButtonHeight / 2);
        board_->addChild(button, 2);
        // The order must match the caller's list, since the index in this vector is the number
        // passed to the callback.
        buttons_.push_back(button);
    }

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

Rect ModalBoard::getButtonRect(int button) const {
    if (button < 0 || button >= static_cast<int>(buttons_.size()))
        return Rect();
    const Node* node = buttons_[static_cast<size_t>(button)];
    // Two opposite corners are converted to world space, so the shrinking of a tall board is
    // included and hit tests match what is drawn. Taking min and abs keeps the size positive if
    // the corners come out swapped.
    const Vec2 a = node->convertToWorldSpace(Vec2());
    const Vec2 b = node->convertToWorldSpace(
        Vec2(node->getContentSize().width, node->getContentSize().height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect ModalBoard::getBoardRect() const {
    const Vec2 a = board_->convertToWorldSpace(Vec2());
    const Vec2 b = board_->convertToWorldSpace(
        Vec2(board_->getContentSize().width, board_->getContentSize().height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

int ModalBoard::buttonAt(Vec2 location) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (getButtonRect(static_cast<int>(i)).containsPoint(location))
            return static_cast<int>(i);
    }
    return -1;
}

void ModalBoard::press(int button) {
    // Passing -1 matches no button, so it clears the tint everywhere and forgets the press.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setColor(static_cast<int>(i) == button ? kPressedTint : Color3B::white());
    pressed_ = button;
}

bool ModalBoard::onTouchBegan(Touch* touch) {
    // Every touch is the board's while it is up: what is behind it waits for the answer.
    if (answered_)
        return false;
    // The first finger is followed even if it lands on no button; further fingers are claimed but
    // press nothing.
    if (pressingTouch_ < 0) {
        pressingTouch_ = touch->getId();
        press(buttonAt(touch->getLocation()));
    }
    return true;
}

void ModalBoard::onTouchMoved(Touch* touch) {
    if (touch->getId() != pressingTouch_)
        return;
    // The pressed look follows the finger on and off the button it went down on.
    const int under = buttonAt(touch->getLocation());
    // pressed_ stays as it was, so sliding to another button lights nothing and sliding back
    // lights the first one again.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool on = static_cast<int>(i) == pressed_ && under == pressed_;
        buttons_[i]->setColor(on ? kPressedTint : Color3B::white());
    }
}

void ModalBoard::onTouchEnded(Touch* touch) {
    if (touch->getId() != pressingTouch_)
        return;
    pressingTouch_ = -1;
    // Saved first, because press(-1) resets pressed_ before the comparison below.
    const int pressed = pressed_;
    press(-1);
    if (pressed >= 0 && buttonAt(touch->getLocation()) == pressed)
        answer(pressed);
}

void ModalBoard::onTouchCancelled(Touch* touch) {
    if (touch->getId() != pressingTouch_)
        return;
    pressingTouch_ = -1;
    press(-1);
}

void ModalBoard::answer(int button) {
    if (answered_ || button < 0 || button >= static_cast<int>(buttons_.size()))
        return;
    // Set before the removal and the callback, so a second call made during either returns at
    // once.
    answered_ = true;
    setTouchEnabled(false);
    RefPtr<ModalBoard> keep(this);  // the parent may hold the last reference
    // The board is gone from the scene before the callback runs, so the callback can put up
    // another one in its place.
    removeFromParentAndCleanup(true);
    if (Answer call = std::move(answer_))
        call(button);
}

}  // namespace engine
