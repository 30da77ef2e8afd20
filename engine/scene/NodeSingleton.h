#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The slot of a process-wide node that is never part of a scene (a farm-state or stopwatch
// singleton): made on first use and entered by hand, so its timers and per-frame update run.
template <class T>
class NodeSingleton {
public:
    // The node, made by `make` (which answers a new, initialised T holding one reference) the
    // first time.
    template <class Make>
    static T* shared(Make&& make) {
        T*& node = slot();
        if (!node) {
            node = make();
            node->onEnter();
        }
        return node;
    }

    // The node if it has been made, else nullptr (nothing is made).
    static T* existing() { return slot(); }

    // Leaves, stops its actions and timers and drops it; the next shared() makes a new one.
    static void purge() {
        T*& node = slot();
        if (!node)
            return;
        T* dying = node;
        node = nullptr;  // cleared first: the exit may ask for the singleton again
        dying->onExit();
        dying->cleanup();
        dying->release();
    }

private:
    static T*& slot() {
        static T* node = nullptr;
        return node;
    }
};

}  // namespace engine
