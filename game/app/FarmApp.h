#pragma once

#include <cstdint>

#include "engine/director/Application.h"
#include "game/core/BootPrompts.h"

// The game's application object: the launch (view, content, shell set-up, the last visited
// farm's scene), the boot counter behind the review and other-apps prompts, and the lifecycle
// hooks that save the running farm on the way into the background and fast-forward it back.
class FarmApp : public engine::Application {
public:
    static constexpr float kDesignWidth = 640.0f;
    static constexpr int64_t kEdoScoreCeiling = 9'000'000'000'000'000'000;

    // The running application object, or none before the shell's first renderer init.
    static FarmApp* sharedApp();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The boot counter and its prompts (BootPrompts), kept by the application.
    void bootCountUp();
    void bootAction();
    static bool finishedReviewAlert();
    int bootCount() const { return bootPrompts_.count(); }

    // The frame's height over its width, in single precision.
    static float getAspectRatio();
    // The design height the launch picks for a frame ratio: 1024, 1080 or 1136.
    static float designHeightForRatio(float ratio);

private:
    void repairEdoScore();
    void loadContent();
    BootPrompts bootPrompts_;
};
