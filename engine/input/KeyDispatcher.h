#pragma once

#include <memory>
#include <vector>

namespace engine {

// Receives the device back key while registered (a layer with its keypad enabled).
class BackKeyReceiver {
public:
    virtual ~BackKeyReceiver() = default;
    // The back key was pressed while this receiver holds it.
    virtual void keyBackClicked() = 0;
};

// Sends the back key to every registered receiver, in the order they registered. Receivers
// removed while the key is being delivered are not called; ones added wait for the next key.
class KeyDispatcher {
public:
    void addReceiver(BackKeyReceiver* receiver);  // once per receiver
    void removeReceiver(BackKeyReceiver* receiver);
    void removeAllReceivers();
    bool isRegistered(const BackKeyReceiver* receiver) const;
    size_t receiverCount() const { return receivers_.size(); }

    void dispatchBackKey();

private:
    struct Entry {
        BackKeyReceiver* receiver = nullptr;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> receivers_;
};

}  // namespace engine
