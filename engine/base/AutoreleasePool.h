#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference to every autoreleased object until `drain`, which the director runs once at
// the end of every frame (and the simulator between commands).
class AutoreleasePool {
public:
    // The pool of the engine's thread, drained after every frame.
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while draining wait for the next.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
