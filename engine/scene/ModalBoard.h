#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"
#include "engine/scene/Layer.h"

namespace engine {

class TextLabel;

// A prompt drawn over the game: a dimmed screen, a board with a title, wrapped text, an
// optional picture beside the text and a row of buttons. While it is up it claims every touch
// (it is asked before menus and edit boxes), so nothing behind it can be pressed, and the scene
// behind keeps running. A button answers when a finger that went down on it lifts on it;
// answerDefault() (Return) answers the first button, answerCancel() (Escape) the last.
// Answering removes the board from its parent and then calls back once with the button's index.
class ModalBoard : public Layer {
public:
    static constexpr int kTouchPriority = -1024;

    // How the board looks and where it sits; the pictures are nine-slice frames (a sprite frame
    // or a picture file). A picture that is missing leaves the plain colours underneath.
    struct Look {
        std::string boardPicture;
        std::string buttonPicture;
        std::string fontName = "Arial";
        Rect area;  // design coordinates the board is centred in; empty: the whole design area
        Color3B ink{58, 36, 18};
        Color3B titleInk{140, 40, 20};
        Color3B buttonInk = Color3B::white();
    };
    using Answer = std::function<void(int button)>;

    // A board of the title, the text and one button a label, drawn with the look; a press calls
    // answer with the button's index.
    static ModalBoard* create(const std::string& title, const std::string& text,
                              const std::vector<std::string>& buttons, const Look& look,
                              Answer answer, Texture* picture = nullptr);

    void answer(int button);
    void answerDefault() { answer(0); }
    void answerCancel() { answer(static_cast<int>(buttons_.size()) - 1); }
    bool isAnswered() const { return answered_; }

    const std::string& getTitle() const { return title_; }
    // The text as it is laid out, one entry a line.
    const std::vector<std::string>& getLines() const { return lines_; }
    size_t getButtonCount() const { return buttons_.size(); }
    // A button's rectangle in design (world) coordinates.
    Rect getButtonRect(int button) const;
    // The board itself in design coordinates.
    Rect getBoardRect() const;
    bool hasPicture() const { return picture_ != nullptr; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Breaks text into lines no wider than maxWidth in that font (at newlines, then at spaces;
    // a word wider than a line is broken between characters).
    static std::vector<std::string> wrap(const std::string& text, const std::string& fontName,
                                         int fontSize, float maxWidth);

private:
    ModalBoard() = default;
    bool init(const std::string& title, const std::string& text,
              const std::vector<std::string>& buttons, const Look& look, Answer answer,
              Texture* picture);
    Node* makeButton(const std::string& label, const Look& look, const Size& size);
    int buttonAt(Vec2 location) const;
    void press(int button);

    std::string title_;
    std::vector<std::string> lines_;
    Answer answer_;
    Node* board_ = nullptr;       // child
    Node* picture_ = nullptr;     // child of board_
    std::vector<Node*> buttons_;  // children of board_
    int pressed_ = -1;
    int pressingTouch_ = -1;
    bool answered_ = false;
};

}  // namespace engine
