/*
 * Turns each state of the farm scene into a fixed set of calls on the background's buttons and the
 * touch layer. Whether a button is visible and whether it is on are set separately, and several
 * states change only one of the two. Nothing is remembered here: the fever comes in as an argument
 * and the farm differences from rules_. The two layer pointers are used unchecked, so a
 * default-constructed object must be replaced before its first call.
 */
#include "game/play/PlayMenus.h"

#include "game/play/BackgroundLayer.h"
#include "game/play/TouchLayer.h"

// Changes visibility only; the callers decide whether the travel button is also on.
void PlayMenus::travelShown() {
    background_->changeFarmMenuVisible();
    background_->notChangeFarmMenuInvisible();
}

void PlayMenus::shopOn() {
    background_->shopMenuOn();
}

// Leaves the shop as it is; shopOn() is the call for that.
void PlayMenus::offline() {
    touch_->touchOff();
    background_->twitterMenuOff();
    background_->gamecenterMenuOff();
    background_->changeFarmMenuOff();
    if (rules_.offlineTurnsNotChangeFarmOff)
        background_->notChangeFarmMenuOff();
}

void PlayMenus::boardOpen() {
    background_->shopMenuOff();
    background_->twitterMenuOff();
    background_->gamecenterMenuOff();
    background_->changeFarmMenuOff();
    if (rules_.notChangeFarmMenu)
        background_->notChangeFarmMenuOff();
    touch_->touchOff();
}

void PlayMenus::travelBoardOpen() {
    background_->twitterMenuOff();
    background_->gamecenterMenuOff();
    background_->changeFarmMenuOff();
    background_->notChangeFarmMenuOff();
    background_->shopMenuOff();
    touch_->touchOff();
}

void PlayMenus::nextFarmBoardDue() {
    background_->shopMenuOff();
    travelShown();
}

// During a fever the travel button stays hidden and off, and feverEnds() later restores both.
void PlayMenus::boardClosed(bool fever) {
    if (!fever) {
        travelShown();
        background_->changeFarmMenuOn();
    }
    background_->shopMenuOn();
    background_->twitterMenuOn();
    background_->gamecenterMenuOn();
    touch_->touchOn();
}

// Here the travel button is switched on even in a fever; only its visibility waits for the end.
void PlayMenus::ownBoardClosed(bool fever) {
    background_->twitterMenuOn();
    background_->gamecenterMenuOn();
    if (!fever)
        background_->changeFarmMenuVisible();
    background_->changeFarmMenuOn();
    background_->shopMenuOn();
    touch_->touchOn();
}

void PlayMenus::feverStarts() {
    background_->changeFarmMenuOff();
    if (rules_.notChangeFarmMenu)
        background_->notChangeFarmMenuOff();
    background_->changeFarmMenuInvisible();
    if (rules_.notChangeFarmMenu)
        background_->notChangeFarmMenuInvisible();
}

// The not-change-farm button stays hidden and off, as feverStarts() left it.
void PlayMenus::feverEnds() {
    background_->changeFarmMenuVisible();
    background_->changeFarmMenuOn();
}

void PlayMenus::enteredOnline() {
    touch_->touchOn();
    background_->twitterMenuOn();
    background_->gamecenterMenuOn();
    background_->changeFarmMenuOn();
    if (rules_.notChangeFarmMenu)
        background_->notChangeFarmMenuOff();
    background_->shopMenuOn();
}

void PlayMenus::cameOnline() {
    touch_->touchOn();
    background_->twitterMenuOn();
    background_->gamecenterMenuOn();
    if (rules_.notChangeFarmMenu)
        travelShown();
    background_->changeFarmMenuOn();
}

// Touches no visibility, so a travel button hidden by a fever stays hidden even where the rule
// switches it on.
void PlayMenus::levelUpEnds(bool fever) {
    background_->shopMenuOn();
    background_->twitterMenuOn();
    background_->gamecenterMenuOn();
    if (rules_.travelOnAfterLevelUpInFever || !fever)
        background_->changeFarmMenuOn();
    touch_->touchOn();
}
