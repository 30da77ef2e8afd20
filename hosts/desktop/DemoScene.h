#pragma once

#include <string>

#include "engine/scene/EditBox.h"
#include "engine/scene/Scene.h"

namespace engine {
class AtlasLabel;
class ProgressBar;
class TextLabel;
}  // namespace engine

// The engine demo: jumping coins from the coin sheet, an animated dark-matter coin, a button that
// counts its presses in bitmap numbers and throws a coin, a draining bar, a bouncing scroll list
// and a number edit box. Pictures come from the content pack; without it, plain stand-ins.
class DemoScene : public engine::Scene, public engine::EditBoxDelegate {
public:
    static DemoScene* create();
    bool init() override;

    void textChanged(engine::EditBox* box, const std::string& text) override;
    void editingReturn(engine::EditBox* box) override;

private:
    DemoScene() = default;
    void addCoins(float y);
    void addButton(float y);
    void addScrollList();
    void addEditBox(float y);
    void pressed();
    void drainBar(float dt);

    engine::AtlasLabel* counter_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::TextLabel* echo_ = nullptr;
    engine::Node* coinLayer_ = nullptr;
    int presses_ = 0;
};
