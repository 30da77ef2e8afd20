#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    // Shows the node at once.
    static Show* create();

    Show* copy() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Show() = default;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    // Hides the node at once.
    static Hide* create();

    Hide* copy() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Hide() = default;
};

}  // namespace engine
