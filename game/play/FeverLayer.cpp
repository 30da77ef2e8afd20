/*
 * Counts a fever in half-second ticks, passes each tick to the delegate and draws what is left on
 * a bar. Setting the counters, starting the clock and showing the meter are separate calls, and
 * initFeverTime must come first, since a tick outside fever mode does nothing. A fever ends in
 * endFever, whether the clock runs out or a time away uses it up.
 */
#include "game/play/FeverLayer.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "game/util/AppToolBox.h"
#include "game/util/WindowUtility.h"

FeverLayer* FeverLayer::create(FeverLayerDelegate* delegate) {
    return engine::finishCreate(new FeverLayer(), [&](FeverLayer* layer) {
        layer->delegate_ = delegate;
        return layer->init();
    });
}

bool FeverLayer::init() {
    if (!Layer::init())
        return false;
    feverMode_ = false;
    elapsedTicks_ = 0;
    totalTicks_ = 0;

    const engine::Size win = engine::Director::getInstance().getWinSize();
    meterBack_ = engine::Sprite::create("fever_bg.png");
    // The frame's right edge sits a twentieth of its width left of the right margin.
    meterBack_->setAnchorPoint(engine::Vec2(1.05f, 0));
    meterBack_->setPosition(win.width - WindowUtility::resizeWidthOnDisplayType(12),
                            win.height - AppToolBox::getADynamicHeight() -
                                WindowUtility::resizeHeightOnDisplayType(214));
    meterBack_->setVisible(false);
    addChild(meterBack_);

    meterBar_ = engine::ProgressBar::create(engine::Sprite::create("fever.png"));
    // Full at 100 and shrinking toward its left end.
    meterBar_->setMidpoint(engine::Vec2(0, 1));
    meterBar_->setBarChangeRate(engine::Vec2(1, 0));
    meterBar_->setAnchorPoint(engine::Vec2(0, 0.5f));
    // As a child of the frame, the bar is placed in the frame's own space: left edge, half way up.
    meterBar_->setPosition(0, meterBack_->getContentSize().height / 2);
    meterBar_->setPercentage(100);
    meterBar_->setVisible(false);
    meterBack_->addChild(meterBar_);
    return true;
}

void FeverLayer::initFeverTime(int ticks) {
    feverMode_ = true;
    totalTicks_ = ticks;
    elapsedTicks_ = 0;
    meterBar_->setPercentage(100);
}

void FeverLayer::startFeverTime() {
    schedule([this](float dt) { schedule_startFeverTime(dt); }, kTickInterval, kTickKey);
}

void FeverLayer::plusFeverTime(int ticks) {
    if (feverMode_)
        totalTicks_ += ticks;
}

void FeverLayer::showFeverMeter() {
    meterBack_->setVisible(true);
    meterBar_->setVisible(true);
}

void FeverLayer::hideFeverMeter() {
    meterBack_->setVisible(false);
    meterBar_->setVisible(false);
}

// With 40 ticks in all and 10 gone the bar stands at 75. The cast to double keeps the division
// from truncating to 0; totalTicks_ must not be 0.
void FeverLayer::showLeft() {
    meterBar_->setPercentage(
        static_cast<float>(static_cast<double>(totalTicks_ - elapsedTicks_) / totalTicks_ * 100.0));
}

void FeverLayer::schedule_startFeverTime(float) {
    if (!feverMode_)
        return;
    ++elapsedTicks_;
    // An exact match is enough because consumeFeverTime leaves at least two ticks when it does not
    // end the fever.
    const bool last = elapsedTicks_ == totalTicks_;
    if (last)
        unschedule(kTickKey);
    showLeft();
    if (delegate_)
        delegate_->observedScheduleFeverTimeOnce(elapsedTicks_);
    if (last)
        endFever();
}

// The delegate is told first, while isFeverMode() and the tick counts still hold; a fever begun
// inside that call would be wiped by the lines below it.
void FeverLayer::endFever() {
    if (delegate_)
        delegate_->observedScheduleFeverTimeEnd();
    feverMode_ = false;
    elapsedTicks_ = 0;
    totalTicks_ = 0;
    hideFeverMeter();
}

long FeverLayer::consumeFeverTime(long seconds) {
    if (!feverMode_ || static_cast<float>(seconds) < kTickInterval)
        return 0;
    // Two ticks make a second and an odd tick is dropped: 31 ticks left give 15 seconds. Away for
    // 5 of them, the fever moves on 10 ticks; away for 15 or more, it ends and 15 is the answer.
    const long remaining = static_cast<int>((totalTicks_ - elapsedTicks_) * 0.5);
    if (seconds < remaining) {
        elapsedTicks_ += static_cast<int>(std::floor(2.0 * static_cast<double>(seconds)));
        showLeft();
        return seconds;
    }
    unschedule(kTickKey);
    meterBar_->setPercentage(0);
    endFever();
    return remaining;
}
