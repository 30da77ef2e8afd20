#include "RenderThreadQueue.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "plumvale-jni";

// A rendering thread's claim, in the thread's own storage: when the thread ends its claim ends
// with it, and a new thread starts with none, even if the system gives it the old one's id.
struct RenderToken {
    RenderThreadQueue* queue = nullptr;
    uint64_t generation = 0;
    ~RenderToken() {
        if (queue)
            queue->renderThreadEnded(generation);
    }
};

thread_local RenderToken token;
// Frames of the lock this thread holds, so that a call made from inside game code (the game
// calls Java, Java calls back in) runs at once instead of waiting for itself.
thread_local int framesHeld = 0;

struct Holding {
    Holding() { ++framesHeld; }
    ~Holding() { --framesHeld; }
};

}  // namespace

void RenderThreadQueue::claimRenderThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    renderAlive_ = true;
    token.queue = this;
    token.generation = generation_;
}

void RenderThreadQueue::renderThreadEnded(uint64_t generation) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation != generation_)
        return;  // an earlier rendering thread; another has claimed since
    renderAlive_ = false;
    // Callers waiting for a frame that will not come now run their calls themselves.
    changed_.notify_all();
}

bool RenderThreadQueue::onRenderThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return renderAlive_ && token.queue == this && token.generation == generation_;
}

bool RenderThreadQueue::renderThreadAlive() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return renderAlive_;
}

bool RenderThreadQueue::isShutDown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return gone_;
}

bool RenderThreadQueue::lockFrame() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Nothing new starts once the end has begun.
    frameFree_.wait(lock, [this] { return !frameHeld_ || gone_; });
    if (gone_)
        return false;
    frameHeld_ = true;
    return true;
}

void RenderThreadQueue::unlockFrame() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frameHeld_ = false;
    }
    frameFree_.notify_all();
}

void RenderThreadQueue::enteringJava() {
    if (framesHeld == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frameInJava_ = true;
    }
    frameFree_.notify_all();
}

void RenderThreadQueue::backFromJava() {
    if (framesHeld == 0)
        return;
    std::unique_lock<std::mutex> lock(mutex_);
    frameInJava_ = false;
    // The process is being torn down around this frame: it must not touch anything again.
    while (frameLeftInJava_)
        parked_.wait(lock);
}

bool RenderThreadQueue::runHere(const std::function<void()>& call, bool drainFirst) {
    if (framesHeld > 0) {
        // Java called back in from inside game code: this thread holds the frame already.
        backFromJava();
        call();
        enteringJava();
        return true;
    }
    if (!lockFrame())
        return false;
    {
        Holding holding;
        if (drainFirst)
            drain();
        call();
    }
    unlockFrame();
    return true;
}

bool RenderThreadQueue::locked(const std::function<void()>& body) {
    return runHere(body, false);
}

bool RenderThreadQueue::frame(const std::function<void()>& body) {
    if (!onRenderThread())
        return false;
    return runHere(
        [&] {
            drain();
            body();
        },
        false);
}

bool RenderThreadQueue::run(std::function<void()> call, std::chrono::milliseconds handOver) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (gone_)
            return false;
        // The rendering thread, or a thread already running game code (Java called back in).
        const bool mine =
            (renderAlive_ && token.queue == this && token.generation == generation_) ||
            framesHeld > 0;
        if (renderAlive_ && !mine) {
            auto state = std::make_shared<State>(State::Queued);
            pending_.push_back({call, state});
            if (handOver.count() <= 0)
                return true;
            changed_.wait_for(lock, handOver,
                              [&] { return *state != State::Queued || !renderAlive_ || gone_; });
            if (*state != State::Queued || renderAlive_)
                return true;  // taken by a frame, or still waiting for the next one
            if (gone_)
                return false;
            // The rendering thread ended before taking it: this thread runs it.
            std::erase_if(pending_, [&](const Pending& p) { return p.state == state; });
        }
    }
    // The rendering thread itself, or no rendering thread at all: here and now, after anything
    // an ended rendering thread left behind, so calls keep their order.
    return runHere(call, true);
}

RenderThreadQueue::Outcome RenderThreadQueue::await(std::function<void()> call,
                                                    std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (gone_)
        return Outcome::Gone;
    const bool mine =
        (renderAlive_ && token.queue == this && token.generation == generation_) || framesHeld > 0;
    if (mine || !renderAlive_) {
        lock.unlock();
        return runHere(call, true) ? Outcome::Answered : Outcome::Gone;
    }
    auto state = std::make_shared<State>(State::Queued);
    pending_.push_back({call, state});
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const bool woken = changed_.wait_until(lock, deadline, [&] {
            return *state == State::Done || (gone_ && *state != State::Running) ||
                   (!renderAlive_ && *state == State::Queued);
        });
        if (*state == State::Done)
            return Outcome::Answered;
        if (woken && !gone_ && !renderAlive_ && *state == State::Queued) {
            // The rendering thread ended before taking it: this thread runs it.
            std::erase_if(pending_, [&](const Pending& p) { return p.state == state; });
            lock.unlock();
            return runHere(call, true) ? Outcome::Answered : Outcome::Gone;
        }
        if (*state != State::Running)
            *state = State::Cancelled;  // dropped unrun, not run late
        if (woken && gone_ && *state == State::Cancelled)
            return Outcome::Gone;
        if (!woken)
            return Outcome::TimedOut;
    }
}

void RenderThreadQueue::drain() {
    std::vector<Pending> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.swap(pending_);
        for (Pending& p : calls) {
            if (*p.state == State::Queued)
                *p.state = State::Taken;
        }
    }
    changed_.notify_all();  // callers handing a call over may go
    for (Pending& p : calls) {
        {
            // A caller that gave up waiting has its call dropped, not run late.
            std::lock_guard<std::mutex> lock(mutex_);
            // Once the end has begun, the frame stops taking calls and ends at once.
            if (gone_ && *p.state != State::Cancelled)
                *p.state = State::Cancelled;
            if (*p.state == State::Cancelled)
                continue;
            *p.state = State::Running;
        }
        p.call();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            *p.state = State::Done;
        }
        changed_.notify_all();
    }
}

bool RenderThreadQueue::shutDown(std::chrono::milliseconds limit) {
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (gone_)
            return true;
        gone_ = true;
        for (Pending& p : pending_) {
            if (*p.state == State::Queued) {
                *p.state = State::Cancelled;
                ++dropped;
            }
        }
        pending_.clear();
    }
    changed_.notify_all();
    frameFree_.notify_all();
    if (dropped > 0)
        ENGINE_LOGW(kTag, "shutting down: %zu queued calls were not run", dropped);
    if (framesHeld > 0)
        return true;  // called from inside game code: nothing else can be running
    // Kept for good: whatever the process destroys after this, no frame is using it.
    std::unique_lock<std::mutex> lock(mutex_);
    if (!frameFree_.wait_for(lock, limit, [this] { return !frameHeld_ || frameInJava_; })) {
        ENGINE_LOGW(kTag, "shutting down: a frame was still running after %lld ms",
                    static_cast<long long>(limit.count()));
        return false;
    }
    if (frameHeld_)
        frameLeftInJava_ = true;  // it stays out there, or stops on its way back
    frameHeld_ = true;
    return true;
}
