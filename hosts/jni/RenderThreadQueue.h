#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Keeps the game on one thread. Java may call an entry point from any thread; a call made on
// the rendering thread runs at once, a call from another thread waits in this queue and runs
// at the start of the next frame, so the scene and the store are never touched concurrently.
class RenderThreadQueue {
public:
    // The calling thread becomes the rendering thread.
    void claimRenderThread();
    bool onRenderThread() const;
    bool claimed() const;

    // Runs now on the rendering thread, else queues for the next frame.
    void run(std::function<void()> call);

    // A call with an answer: on the rendering thread it runs at once; from another thread the
    // caller waits for the next frame to run it, up to the timeout (then nothing: the frame
    // loop is not running, and the queued call is dropped unrun).
    template <typename T>
    std::optional<T> ask(std::function<T()> call, std::chrono::milliseconds timeout);

    // The rendering thread runs what other threads queued, in order.
    void drain();

private:
    struct Pending {
        std::function<void()> call;
        std::shared_ptr<bool> cancelled;
    };

    mutable std::mutex mutex_;
    std::thread::id renderThread_;
    bool claimed_ = false;
    std::vector<Pending> pending_;
};

template <typename T>
std::optional<T> RenderThreadQueue::ask(std::function<T()> call,
                                        std::chrono::milliseconds timeout) {
    if (onRenderThread() || !claimed())
        return call();
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> answer = promise->get_future();
    auto cancelled = std::make_shared<bool>(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(
            {[promise, call = std::move(call)] { promise->set_value(call()); }, cancelled});
    }
    if (answer.wait_for(timeout) == std::future_status::ready)
        return answer.get();
    std::lock_guard<std::mutex> lock(mutex_);
    *cancelled = true;
    return std::nullopt;
}
