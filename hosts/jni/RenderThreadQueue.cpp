#include "RenderThreadQueue.h"

void RenderThreadQueue::claimRenderThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    renderThread_ = std::this_thread::get_id();
    claimed_ = true;
}

bool RenderThreadQueue::claimed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return claimed_;
}

bool RenderThreadQueue::onRenderThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return claimed_ && renderThread_ == std::this_thread::get_id();
}

void RenderThreadQueue::run(std::function<void()> call) {
    // Before the surface exists nothing of the game runs yet: set-up calls go straight through.
    if (onRenderThread() || !claimed()) {
        call();
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back({std::move(call), std::make_shared<bool>(false)});
}

void RenderThreadQueue::drain() {
    std::vector<Pending> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.swap(pending_);
    }
    for (Pending& pending : calls) {
        {
            // A caller that gave up waiting has its call dropped, not run late.
            std::lock_guard<std::mutex> lock(mutex_);
            if (*pending.cancelled)
                continue;
        }
        pending.call();
    }
}
