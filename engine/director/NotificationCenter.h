#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named broadcasts inside the process (e.g. "event_come_to_foreground"). Observers are called
// in the order they were added; one removed while a notification is being delivered (itself or
// another) is not called from that moment, one added waits for the next notification.
class NotificationCenter {
public:
    // An observer's callback, given the object posted with the notification.
    using Callback = std::function<void(Ref* object)>;

    // The one notification centre of the process.
    static NotificationCenter& getInstance();

    // A target observes a name once; adding the same pair again is ignored.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void removeAll();
    bool isObserving(const void* target, const std::string& name) const;

    // Calls every observer of the name, with the object, in the order they were added.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    NotificationCenter() = default;

    struct Observer {
        const void* target = nullptr;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
