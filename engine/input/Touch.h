#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger on the screen, in design coordinates (origin bottom left, y upwards).
class Touch {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    // Where the touch is now, in design coordinates.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
