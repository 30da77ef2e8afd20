#pragma once

#include <cassert>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// `autorelease` hands that reference to the current pool, which drops it at the end of the frame.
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
