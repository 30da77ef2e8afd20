/*
 * Gives tests a layer whose log holds touch phases and back-key presses as short words in order of
 * arrival, to be compared with an expected sequence.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

// A layer that claims every touch it is offered and logs what reaches it.
class TouchRecorder : public engine::Layer {
public:
    static TouchRecorder* create(int priority = 0) {
        return engine::finishCreate(new TouchRecorder(), [&](TouchRecorder* layer) {
            if (!layer->init())
                return false;
            // The priority is set before touches are enabled, so the layer is not enabled with
            // another one first.
            layer->setTouchPriority(priority);
            layer->setTouchEnabled(true);
            return true;
        });
    }
    bool onTouchBegan(engine::Touch*) override {
        log.push_back("began");
        // Returning true is what claims the touch.
        return true;
    }
    void onTouchMoved(engine::Touch*) override { log.push_back("moved"); }
    void onTouchEnded(engine::Touch*) override { log.push_back("ended"); }
    void onTouchCancelled(engine::Touch*) override { log.push_back("cancelled"); }
    void keyBackClicked() override { log.push_back("back"); }

    std::vector<std::string> log;
};
