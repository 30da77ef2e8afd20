/*
 * Holds prompts in a queue and turns the front one into a modal board when showNext finds none
 * open. The board's callback releases it and then passes the button to whoever asked, which leaves
 * the way free for the next showNext. A prompt that finds the queue empty still waits for that
 * call.
 */
#include "PromptBoards.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/res/ImageDecoder.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace {

constexpr const char* kTag = "desktop";

// The tweet's screenshot, read afresh each time: the game writes a new one for every tweet.
engine::RefPtr<engine::Texture> loadPicture(const std::string& path) {
    // A missing or unreadable picture gives a null texture, and the prompt goes up without it.
    if (path.empty())
        return {};
    std::string why;
    engine::Image picture;
    if (!engine::ImageDecoder::platform().decode(path, &picture, &why)) {
        ENGINE_LOGW(kTag, "cannot show the picture %s: %s", path.c_str(), why.c_str());
        return {};
    }
    return engine::RefPtr<engine::Texture>(engine::Texture::createWithImage(std::move(picture)));
}

}  // namespace

// The open board's callback holds a pointer to this object, so the board is taken out of the scene
// first.
PromptBoards::~PromptBoards() {
    if (current_)
        current_->removeFromParentAndCleanup(true);
}

void PromptBoards::ask(Prompt prompt, Answer answer) {
    if (prompt.buttons.empty())
        prompt.buttons = {"OK"};
    // Of two waiting prompts marked first, the one asked later is shown earlier. A board already
    // up stays.
    if (prompt.first)
        queue_.emplace_front(std::move(prompt), std::move(answer));
    else
        queue_.emplace_back(std::move(prompt), std::move(answer));
}

void PromptBoards::showNext(engine::Node* parent) {
    if (current_ || queue_.empty() || !parent)
        return;
    // Moved out before the pop, which destroys the queue's entry.
    auto [prompt, answer] = std::move(queue_.front());
    queue_.pop_front();
    const engine::RefPtr<engine::Texture> picture = loadPicture(prompt.picturePath);
    // The callback keeps its own copies of these, since it runs after the local prompt is gone.
    const std::string title = prompt.title;
    const std::vector<std::string> buttons = prompt.buttons;
    engine::ModalBoard* board = engine::ModalBoard::create(
        prompt.title, prompt.message, prompt.buttons, look_,
        [this, title, buttons, answer = std::move(answer)](int button) {
            ENGINE_LOGI(kTag, "prompt \"%s\" answered \"%s\"", title.c_str(),
                        buttons[static_cast<size_t>(button)].c_str());
            // Released before the answer runs, so that code called from there already sees no open
            // board.
            current_.reset();
            if (answer)
                answer(button);
        },
        picture.get());
    if (!board) {
        ENGINE_LOGW(kTag, "cannot show the prompt \"%s\"", title.c_str());
        return;
    }
    current_ = engine::RefPtr<engine::ModalBoard>(board);
    // A finger already down (the tap that asked for this prompt) is cancelled, as a phone's
    // dialog cancels it: its moves would otherwise go on collecting coins behind the board.
    engine::Director::getInstance().getTouchDispatcher().cancelAllTouches();
    parent->addChild(board, 10);
    ENGINE_LOGI(kTag, "prompt \"%s\" shown", title.c_str());
}

// Return and Escape do nothing here while no board is up.
void PromptBoards::answerDefault() {
    if (current_)
        current_->answerDefault();
}

void PromptBoards::answerCancel() {
    if (current_)
        current_->answerCancel();
}
