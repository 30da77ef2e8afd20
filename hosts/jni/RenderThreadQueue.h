#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Keeps the game on one thread at a time. Every piece of game code runs under the frame lock,
// which the rendering thread holds for a whole frame. Java may call an entry point from any
// thread:
// - on the rendering thread it runs at once;
// - from another thread, while a rendering thread lives, it waits in this queue and runs at
//   the start of the next frame (a call with an answer waits for it, up to a timeout);
// - while no rendering thread lives (none has started yet, or it has ended) it runs at once on
//   the caller's thread, after whatever the last rendering thread left queued.
// The rendering thread is known by a token of its own, held in the thread's storage and dropped
// when the thread ends; a thread created later never passes for it, whatever id it is given.
// After shutDown() nothing runs any more and every caller is answered "gone" at once.
class RenderThreadQueue {
public:
    enum class Outcome {
        Answered,
        TimedOut,  // the rendering thread lives but ran no frame in time; the call was dropped
        Gone,      // the library is shutting down; nothing was run
    };
    template <typename T>
    struct Answer {
        Outcome outcome = Outcome::Gone;
        T value{};
        bool answered() const { return outcome == Outcome::Answered; }
    };

    RenderThreadQueue() = default;
    RenderThreadQueue(const RenderThreadQueue&) = delete;
    RenderThreadQueue& operator=(const RenderThreadQueue&) = delete;

    // The calling thread becomes the rendering thread; any earlier one no longer is.
    void claimRenderThread();
    bool onRenderThread() const;
    bool renderThreadAlive() const;

    // Runs the call as described above without waiting for its end. With `handOver`, a call
    // queued for the rendering thread waits up to that long for a frame to take it, so that
    // one made as the rendering thread ends (its Java side may be gone before its token) runs
    // here instead of waiting for a frame that never comes; after that it stays queued. False
    // when it was dropped because the library is shutting down.
    bool run(std::function<void()> call,
             std::chrono::milliseconds handOver = std::chrono::milliseconds(0));

    // A call with an answer, as described above.
    template <typename T>
    Answer<T> ask(std::function<T()> call, std::chrono::milliseconds timeout);

    // The rendering thread's frame: under the frame lock, what other threads queued, then
    // `body`. False (nothing run) off the rendering thread or once shutting down.
    bool frame(const std::function<void()>& body);

    // Runs `body` on this thread under the frame lock (the rendering thread's own calls that
    // are not a frame: the surface's set-up). False once shutting down.
    bool locked(const std::function<void()>& body);

    // The end: takes no more calls, answers every waiting caller "gone", then waits up to
    // `limit` for a frame or a call in progress to end and keeps the frame lock for good, so
    // that nothing of the game runs while the process tears itself down. False when the limit
    // passed with game code still running (logged).
    bool shutDown(std::chrono::milliseconds limit);
    bool isShutDown() const;

    // The thread running game code calls out to Java, and has come back. The end does not
    // wait for a frame that is out in Java (at exit the JVM may never let it come back); such
    // a frame, if it does come back once the end has begun, goes no further.
    void enteringJava();
    void backFromJava();

    // Called by a rendering thread's token when the thread ends.
    void renderThreadEnded(uint64_t generation);

private:
    enum class State { Queued, Taken, Running, Done, Cancelled };
    struct Pending {
        std::function<void()> call;
        std::shared_ptr<State> state;
    };

    Outcome await(std::function<void()> call, std::chrono::milliseconds timeout);
    // Under the frame lock on this thread: first what a dead rendering thread left queued,
    // then `call`. False (nothing run) once shutting down.
    bool runHere(const std::function<void()>& call, bool drainFirst);
    // Takes the frame lock, waiting as long as it takes; false (not taken) once shutting down.
    bool lockFrame();
    void unlockFrame();
    void drain();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t generation_ = 0;  // the living rendering thread's token; 0 before the first
    bool renderAlive_ = false;
    bool gone_ = false;
    std::vector<Pending> pending_;
    // The frame lock: a flag under mutex_ rather than a timed mutex, so that the end can wait
    // for it with a bound and wake those waiting for it, and every tool sees who holds it.
    bool frameHeld_ = false;
    bool frameInJava_ = false;      // the holder of the frame lock is out in Java
    bool frameLeftInJava_ = false;  // the end went on without it
    std::condition_variable frameFree_;
    std::condition_variable parked_;  // never notified: where a frame left behind stays
};

template <typename T>
RenderThreadQueue::Answer<T> RenderThreadQueue::ask(std::function<T()> call,
                                                    std::chrono::milliseconds timeout) {
    // Shared with the call, which may still be held by the queue after this returns.
    auto value = std::make_shared<T>();
    const Outcome outcome = await([value, call = std::move(call)] { *value = call(); }, timeout);
    Answer<T> answer;
    answer.outcome = outcome;
    if (outcome == Outcome::Answered)
        answer.value = *value;
    return answer;
}
