/*
 * Runs a stored function, with or without the node as argument, when the action is updated; an
 * empty function is skipped. A copied action gets its own copy of the function object.
 */
#include "engine/action/CallFunc.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    return finishCreate(action, true);
}

CallFunc* CallFunc::copy() const {
    return create(function_);
}

void CallFunc::update(float) {
    if (!function_)
        return;
    // The function may stop this action or free what captured it; call a copy.
    std::function<void()> function = function_;
    function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    return finishCreate(action, true);
}

CallFuncN* CallFuncN::copy() const {
    return create(function_);
}

void CallFuncN::update(float) {
    if (!function_ || !target_)
        return;
    std::function<void(Node*)> function = function_;
    // Holds the node for the length of the call, since the function may drop the last other
    // reference to it.
    RefPtr<Node> node(target_);
    function(node.get());
}

}  // namespace engine
