#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

// Calls a function when reached (the end of a sequence, typically).
class CallFunc : public ActionInstant {
public:
    // Calls the function once, instantly (a step of a sequence).
    static CallFunc* create(std::function<void()> function);

    CallFunc* copy() const override;
    CallFunc* reverse() const override { return copy(); }
    void update(float t) override;

private:
    CallFunc() = default;
    std::function<void()> function_;
};

// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    // Calls the function once with the node the action runs on.
    static CallFuncN* create(std::function<void(Node*)> function);

    CallFuncN* copy() const override;
    CallFuncN* reverse() const override { return copy(); }
    void update(float t) override;

private:
    CallFuncN() = default;
    std::function<void(Node*)> function_;
};

}  // namespace engine
