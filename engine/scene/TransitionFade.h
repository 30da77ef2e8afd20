#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// Replaces one scene by another through a colour: the old scene is covered by the colour
// over the first half, then the new one uncovered over the second half. The director runs it
// and finishes the change when isFinished() turns true; see Director for the hook order.
class TransitionFade : public Scene {
public:
    // Fades the out scene to the colour, then the in scene from it, over the duration.
    static TransitionFade* create(float duration, Scene* inScene, Scene* outScene, Color3B color);

    void onEnter() override;  // the new scene enters now
    void update(float dt) override;
    // Draws the outgoing or incoming scene under the fading colour.
    void visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity = 255,
               Color3B parentColor = Color3B::white()) override;

    bool isFinished() const { return elapsed_ >= duration_; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    // Opacity of the colour over the scenes now, 0 to 255.
    uint8_t getCoverOpacity() const;

private:
    TransitionFade() = default;

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    double elapsed_ = 0;
    Color3B color_;
};

}  // namespace engine
