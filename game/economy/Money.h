#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

// A piece of money on a field: a sprite that knows its face value. Its node tag is its coin
// type. It is not touchable while it flies, merges or is being collected.
class Money : public engine::Sprite {
public:
    // What the coin is worth when collected.
    virtual long long getValue() const { return value_; }
    // The coin leaves the player's reach (collected or merging).
    virtual void statusMove() { touchable_ = false; }
    // The landed picture, with its shadow.
    virtual void setShadow() = 0;

    // The coin rests on the field and may be collected.
    void statusStop() { touchable_ = true; }
    bool canTouch() const { return touchable_; }

    // The finger took it: its value is already the player's, though it still flies to the
    // score board for a moment, so nothing may save it as lying on the field.
    void markCollected() {
        collected_ = true;
        touchable_ = false;
    }
    bool isCollected() const { return collected_; }

protected:
    explicit Money(long long value) : value_(value) {}

    // Shows the named frame of the loaded coin sheets.
    void showFrame(const char* frameName);

    // Gives a new coin its picture and its type as tag and hands it to the release pool; the
    // caller keeps it by adding it to a parent. A missing frame shows the empty picture.
    template <class Coin>
    static Coin* finish(Coin* coin, const char* frameName, int type) {
        return engine::finishCreate(coin, [&](Coin* c) {
            if (!c->initWithSpriteFrameName(frameName))
                return false;
            c->setTag(type);
            return true;
        });
    }

private:
    bool touchable_ = false;
    bool collected_ = false;
    long long value_;
};
