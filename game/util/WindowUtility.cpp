/*
 * Picks 1.0 or 0.5 for each axis separately: 640 x 800 gives 1.0 and 0.5.
 */
#include "game/util/WindowUtility.h"

void WindowUtility::calculateDisplayScale(float width, float height) {
    scaleX_ = width / kReferenceWidth;
    scaleY_ = height / kReferenceHeight;
    displayTypeScaleX_ = scaleX_ >= 1.0f ? 1.0f : 0.5f;
    displayTypeScaleY_ = scaleY_ >= 1.0f ? 1.0f : 0.5f;
}
