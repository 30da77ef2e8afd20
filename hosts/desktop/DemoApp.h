#pragma once

#include "engine/director/Application.h"

// What the desktop host runs until the game's own application object takes its place: a small
// scene that shows the engine working (sprites, actions, a button, bitmap numbers, a scroll list,
// an edit box). Background and foreground pause and resume the director.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
