#pragma once

#include <cassert>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// `autorelease` hands that reference to the current pool, which drops it at the end of the frame.
//
// The ownership rule in one place:
//
//     Sprite* coin = Sprite::create("yen_1.png");  // new, initialised, autoreleased
//     field->addChild(coin);                        // the parent retains it: it outlives the frame
//     // A plain pointer to one's own child is fine: the parent keeps it alive.
//
//     engine::RefPtr<Animation> spin_;               // an owning field that is not a child
//     spin_ = Animation::create(frames, 0.1f);       // the field retains; the pool drops its share
//
//     // Inside a create(): the creator's one reference goes to the pool (autorelease) when init
//     // succeeded, else it is released; see finishCreate in engine/base/Create.h.
//     return finishCreate(new Coin(), [&](Coin* c) { return c->init(value); });
//
// No one calls `delete` on a Ref; `release` only drops a reference that was `retain`ed by hand.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: the action and draw passes take and drop references for every node every frame.
    void retain() {
        assert(refCount_ > 0 && "retain of a destroyed object");
        ++refCount_;
    }
    // Gives up one reference; the last one deletes the object.
    void release() {
        assert(refCount_ > 0 && "release of a destroyed object");
        if (--refCount_ == 0)
            delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

}  // namespace engine
