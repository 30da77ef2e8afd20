/*
 * Receivers sit in registration order as shared entries, and a key press walks a copy so that
 * keyBackClicked may register or unregister receivers. Removal sets the entry's flag as well as
 * erasing it, and the walk tests that flag before each call.
 */
#include "engine/input/KeyDispatcher.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addReceiver(BackKeyReceiver* receiver) {
    if (!receiver || isRegistered(receiver))
        return;
    auto entry = std::make_shared<Entry>();
    // Borrowed, not owned: the receiver must be removed before it is destroyed, or the next key
    // would call through a dangling pointer.
    entry->receiver = receiver;
    receivers_.push_back(std::move(entry));
}

void KeyDispatcher::removeReceiver(BackKeyReceiver* receiver) {
    auto it = std::find_if(receivers_.begin(), receivers_.end(),
                           [receiver](const auto& e) { return e->receiver == receiver; });
    if (it == receivers_.end())
        return;
    (*it)->removed = true;
    receivers_.erase(it);
}

void KeyDispatcher::removeAllReceivers() {
    for (auto& entry : receivers_)
        entry->removed = true;
    receivers_.clear();
}

bool KeyDispatcher::isRegistered(const BackKeyReceiver* receiver) const {
    return std::any_of(receivers_.begin(), receivers_.end(),
                       [receiver](const auto& e) { return e->receiver == receiver; });
}

void KeyDispatcher::dispatchBackKey() {
    const std::vector<std::shared_ptr<Entry>> receivers = receivers_;
    for (const auto& entry : receivers) {
        if (!entry->removed)
            entry->receiver->keyBackClicked();
    }
}

}  // namespace engine
