#pragma once

#include <deque>
#include <utility>

#include "Dialogs.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ModalBoard.h"

namespace engine {
class Node;
}  // namespace engine

// The window's prompts: each one a board drawn by the engine inside the game's own frame, over
// the running scene, one at a time in the order asked (a prompt marked first jumps the queue).
// Asking only queues; the host puts the next board up after a frame has been drawn, so the game
// is on screen before any prompt, and the frame loop and the animations go on behind the board.
class PromptBoards : public Dialogs {
public:
    explicit PromptBoards(engine::ModalBoard::Look look) : look_(std::move(look)) {}
    ~PromptBoards() override;

    using Dialogs::ask;
    void ask(Prompt prompt, Answer answer) override;

    // When no board is up, shows the next waiting prompt as a child of `parent`.
    void showNext(engine::Node* parent);
    bool isOpen() const { return current_ != nullptr; }
    size_t waiting() const { return queue_.size(); }
    engine::ModalBoard* current() const { return current_.get(); }
    // Return and Escape on the open board: its first and its last button.
    void answerDefault();
    void answerCancel();
    // Where the boards centre (below the advert band), in design coordinates.
    void setArea(const engine::Rect& area) { look_.area = area; }

private:
    engine::ModalBoard::Look look_;
    std::deque<std::pair<Prompt, Answer>> queue_;
    engine::RefPtr<engine::ModalBoard> current_;
};
