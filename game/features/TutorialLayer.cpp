/*
 * Walks the player through a scripted first game with a step counter: nextScenario raises it and
 * sets up the card, arrow and hand for the new step. A step ends through the OK button, a timer
 * started by after(), or a call to nextScenario from outside. The card and its button hang from
 * the dim layer, so dim() shows and hides them together, while the arrow and the hand are separate
 * children that can appear without it. The last step hands control to the delegate.
 */
#include "game/features/TutorialLayer.h"

#include <string>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseIn.h"
#include "engine/action/Move.h"
#include "engine/action/Place.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/res/TextureCache.h"
#include "game/util/OriginalJumpBy.h"
#include "game/util/AppToolBox.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

using engine::Vec2;

namespace {

constexpr const char* kDelayKey = "tutorialDelay";
constexpr float kBobSeconds = 0.8f;
constexpr float kSwipeSeconds = 1.4f;
constexpr float kSwipeEaseRate = 3.6f;
constexpr float kSwipeRestSeconds = 0.4f;

float w(float n) {
    return WindowUtility::resizeWidthOnDisplayType(n);
}
float h(float n) {
    return WindowUtility::resizeHeightOnDisplayType(n);
}

}  // namespace

TutorialLayer* TutorialLayer::create(TutorialLayerDelegate* delegate) {
    return engine::finishCreate(new TutorialLayer(),
                                [&](TutorialLayer* l) { return l->init(delegate); });
}

bool TutorialLayer::init(TutorialLayerDelegate* delegate) {
    if (!Layer::init())
        return false;
    delegate_ = delegate;
    step_ = 0;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float bannerless = (win.height - AppToolBox::getADynamicHeight()) / 2;

    dimLayer_ = engine::LayerColor::create(engine::Color4B{0, 0, 0, 120}, win.width, win.height);
    dimLayer_->setVisible(false);
    addChild(dimLayer_);

    messageCard_ = engine::Sprite::create("help_1.png");
    messageCard_->setPosition(win.width / 2, bannerless + h(54));
    dimLayer_->addChild(messageCard_);

    engine::MenuItemSprite* ok = AppToolBox::geneartorMenuItem(
        "btn_ok.png", 0, this, &TutorialLayer::selector_clickedMessageButton);
    okMenu_ = engine::Menu::create(ok);
    // Measured in the card's own space by the first picture; showCard does not move the button
    // again.
    okMenu_->setPosition(messageCard_->getContentSize().width / 2,
                         h(14) + ok->getContentSize().height / 2);
    okMenu_->setTouchEnabled(false);
    messageCard_->addChild(okMenu_);

    pointerArrow_ = engine::Sprite::create("sign_1.png");
    pointerArrow_->setAnchorPoint(Vec2(0.5f, 0));
    pointerArrow_->setVisible(false);
    addChild(pointerArrow_);

    swipeHand_ = engine::Sprite::create("sign_2.png");
    swipeHand_->setAnchorPoint(Vec2(0.5f, 1));
    // Starts 170 - 42 = 128 units left of the centre; the 340 units of swipe() carry it to 212
    // units right of it.
    swipeHand_->setPosition(win.width / 2 - w(170) + w(42), bannerless - h(60));
    swipeHand_->setVisible(false);
    addChild(swipeHand_);
    return true;
}

void TutorialLayer::nextScenario() {
    if (step_ >= kLastStep)
        return;
    // Counted before the switch, so a delegate that calls back during a step enters the next one
    // instead of repeating this one.
    ++step_;
    switch (step_) {
        case 1:
            showCard(1);
            dim(true);
            okOn();
            break;
        case 2:
            dim(false);
            // Cards are changed while the dim layer is hidden: card 2 comes into view at step 3,
            // card 3 at step 10, card 4 at step 12 and card 5 at step 14.
            showCard(2);
            after(1.2f);
            break;
        case 3: {
            dim(true);
            okOn();
            const engine::Rect board = delegate_->tutorialGetRectTotalMoneyBoard();
            pointerArrow_->setPosition(board.getMaxX() - w(60),
                                       board.getMinY() + h(4) + board.size.height);
            pointerArrow_->setVisible(true);
            break;
        }
        case 4:
            pointerArrow_->setVisible(false);
            dim(false);
            showCard(3);
            after(0.4f);
            break;
        case 5: {
            // Nothing here leads on to step 6: the script waits for an outside call to
            // nextScenario, as it also does in steps 6, 8, 9, 11 and 13.
            delegate_->tutorialUnlockShopButton();
            const engine::Rect shop = delegate_->tutorialGetRectShopButton();
            pointerArrow_->setPosition(shop.getMidX(), shop.getMaxY());
            pointerArrow_->setVisible(true);
            bob(h(20));
            break;
        }
        case 6:
        case 9:
            stopMotion(pointerArrow_);
            pointerArrow_->setVisible(false);
            break;
        case 7:
            after(0.4f);
            break;
        case 8:
            // Turned about its bottom anchor, the arrow now hangs below its point, and the
            // negative height makes it bob the other way.
            pointerArrow_->setRotation(180);
            pointerArrow_->setPosition(delegate_->tutorialGetPositionItemBuyButonArrow());
            pointerArrow_->setVisible(true);
            bob(-h(20));
            break;
        case 10:
        case 12:
            dim(true);
            okOn();
            break;
        case 11:
            pointerArrow_->setVisible(false);
            dim(false);
            showCard(4);
            delegate_->tutorialMakeCoinFastForward();
            break;
        case 13:
            pointerArrow_->setVisible(false);
            dim(false);
            showCard(5);
            swipeHand_->setVisible(true);
            swipe();
            // Called last, with the hand already moving, so step 14 has something to stop even if
            // the delegate reports back at once.
            delegate_->tutorialChallengeSwipe();
            break;
        case 14:
            stopMotion(swipeHand_);
            swipeHand_->setVisible(false);
            dim(true);
            okOn();
            break;
        case 15:
            // The screen is still dimmed from step 14; only the picture changes, and the OK button
            // is turned on again after the press switched it off.
            okOn();
            showCard(6);
            break;
        case 16:
            pointerArrow_->setVisible(false);
            dim(false);
            // The scene removes this layer here.
            delegate_->tutorialEnd();
            break;
        default:
            break;
    }
}

void TutorialLayer::selector_clickedMessageButton(engine::Node*) {
    Sound::pushButton();
    // Off before the next step, so a second quick press cannot skip one.
    okMenu_->setTouchEnabled(false);
    // Has to stay the last statement, because step 16 can remove this layer.
    nextScenario();
}

void TutorialLayer::selector_finishedDelay(float) {
    nextScenario();
}

void TutorialLayer::dim(bool on) {
    dimLayer_->setVisible(on);
}

void TutorialLayer::showCard(int n) {
    card_ = n;
    const std::string name = "help_" + std::to_string(n) + ".png";
    engine::Texture* texture = engine::TextureCache::getInstance().addImage(name);
    messageCard_->setTexture(texture);
    // The visible rectangle follows the new picture's size, as cards may differ; when no texture
    // came back it is left alone.
    if (texture)
        messageCard_->setTextureRect(engine::Rect(Vec2(), texture->getContentSize()));
}

void TutorialLayer::okOn() {
    okMenu_->setTouchEnabled(true);
}

void TutorialLayer::after(float seconds) {
    scheduleOnce([this](float dt) { selector_finishedDelay(dt); }, seconds, kDelayKey);
}

// The jump has no sideways or upward travel, so the arrow ends each round where it began. The old
// motion is stopped first, or two would add up.
void TutorialLayer::bob(float height) {
    stopMotion(pointerArrow_);
    pointerArrow_->runAction(engine::RepeatForever::create(
        OriginalJumpBy::create(kBobSeconds, Vec2(0, 0), 0, height, 1)));
}

void TutorialLayer::swipe() {
    stopMotion(swipeHand_);
    // Read before the motion begins, because Place puts the hand back here at the end of each
    // round of 1.4 + 0.4 = 1.8 s.
    const Vec2 start = swipeHand_->getPosition();
    swipeHand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(kSwipeSeconds, Vec2(w(340), 0)),
                               kSwipeEaseRate),
        engine::DelayTime::create(kSwipeRestSeconds), engine::Place::create(start))));
}

void TutorialLayer::stopMotion(engine::Node* node) {
    node->stopAllActions();
}

engine::MenuItem* TutorialLayer::okButton() const {
    return static_cast<engine::MenuItem*>(okMenu_->getChildren().front());
}
