/*
 * Keeps a running count on a single coin sprite and derives its worth and size from it. Both bulk
 * methods set the count one short of the goal, fix the size by range, then let the single-step
 * countup() finish, so the limit and drift live in one place. The landed look and the shake run as
 * engine actions on the same node, and statusMove() ends them together.
 */
#include "game/economy/DarkMatter.h"

#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/res/Animation.h"
#include "engine/res/SpriteFrameCache.h"
#include "game/economy/MoneyMath.h"
#include "game/util/WindowUtility.h"

namespace {

constexpr const char* kInFlightFrame = "dark_matter.png";
constexpr const char* kLandedFrame = "dark_matter_0.png";
constexpr float kStartScale = 0.2f;
// Moving 1/80 of the way to the centre per unit absorbed; within a point it snaps there.
constexpr float kDriftDivisor = 80.0f;
// Lets animation() stop its own loop without ending a shake that is running on the same node.
constexpr int kAnimationTag = 0x0da4;

}  // namespace

DarkMatter* DarkMatter::create(bool landed) {
    DarkMatter* coin =
        finish(new DarkMatter(), landed ? kLandedFrame : kInFlightFrame, COIN_DARK_MATTER);
    if (!coin)
        return nullptr;
    coin->setScale(kStartScale);
    if (landed)
        coin->animation();
    return coin;
}

long long DarkMatter::getValue() const {
    return MoneyMath::multiply(value(), count_);
}

void DarkMatter::statusMove() {
    stopAllActions();
    Money::statusMove();
}

void DarkMatter::setShadow() {
    showFrame(kLandedFrame);
    animation();
}

void DarkMatter::animation() {
    std::vector<engine::SpriteFrame*> frames;
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < kFrames; ++i) {
        std::string name = "dark_matter_" + std::to_string(i) + ".png";
        if (engine::SpriteFrame* frame = cache.spriteFrameByName(name))
            frames.push_back(frame);
    }
    // Frames missing from the cache are skipped; with none at all the current picture and any
    // running loop stay as they are.
    if (frames.empty())
        return;
    // One animation at a time, however often the landed look is asked for.
    stopActionByTag(kAnimationTag);
    auto* forever = engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(frames, kFrameDelay)));
    forever->setTag(kAnimationTag);
    runAction(forever);
}

void DarkMatter::countup() {
    if (autoAdjust_) {
        engine::Vec2 d = centerPoint_ - getPosition();
        // Each step covers 1/80 of what is left, so 160 points away moves 2 and the steps keep
        // shrinking. Without the snap it would only creep closer; snapping also ends the
        // adjusting.
        if (-1 < d.x && d.x < 1 && -1 < d.y && d.y < 1) {
            autoAdjust_ = false;
            setPosition(getPosition() + d);
        } else {
            setPosition(getPosition() + d / kDriftDivisor);
        }
    }
    count_ = count_ < kCountLimit ? count_ + 1 : kCountLimit;
    // Exact matches suffice because this method adds one at a time; counts between two steps keep
    // the size they have.
    switch (count_) {
        case 10:
            setScale(0.4f);
            break;
        case 100:
            setScale(0.5f);
            break;
        case 1000:
            setScale(0.6f);
            break;
        case 10000:
            setScale(0.85f);
            break;
        case 100000:
            setScale(1.0f);
            break;
        default:
            break;
    }
}

// Counts below 10 leave the scale alone, so a new coin keeps its starting size.
void DarkMatter::scaleForCountRange() {
    if (count_ > 99999) {
        setScale(1.0f);
    } else if (count_ > 9999) {
        setScale(0.85f);
    } else if (count_ > 999) {
        setScale(0.6f);
    } else if (count_ > 99) {
        setScale(0.5f);
    } else if (count_ > 9) {
        setScale(0.4f);
    }
}

// From 7, adding 5 sets 11, sizes it to 0.4, and the last step gives 12. From 8, adding 2 sets 9,
// and the last step reaches 10 and sizes it there.
void DarkMatter::countup(int n) {
    // The last unit comes through countup(), which applies the limit and takes a drift step.
    count_ = MoneyMath::toCount(static_cast<long long>(count_) + n - 1);
    scaleForCountRange();
    countup();
}

void DarkMatter::initCountup(int n) {
    count_ = MoneyMath::toCount(static_cast<long long>(n) - 1);
    scaleForCountRange();
    countup();
}

void DarkMatter::shake() {
    if (!shakeReady_)
        return;
    shakeReady_ = false;
    float x = WindowUtility::resizeWidthOnDisplayType(6);
    // The offsets x, -2x and x add up to zero, so the shake ends where it began; only then does
    // the callback allow another.
    runAction(engine::Sequence::create(
        engine::MoveBy::create(0.03f, engine::Vec2(x, 0)),
        engine::MoveBy::create(0.08f, engine::Vec2(-2 * x, 0)),
        engine::MoveBy::create(0.03f, engine::Vec2(x, 0)),
        engine::CallFuncN::create([this](engine::Node* node) { callback_shaked(node); })));
}

void DarkMatter::callback_shaked(engine::Node* /*node*/) {
    shakeReady_ = true;
}
