#pragma once

#include <functional>
#include <string>
#include <vector>

// One question the desktop shell puts to the player.
struct Prompt {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // [0] answers Return; the last answers Escape
    std::string picturePath;           // shown beside the text (the tweet's screenshot)
    bool first = false;  // goes before every prompt still waiting (the cannot-save warning)
};

// How the desktop shell asks the player something. The window shows each prompt as a board
// drawn inside the game's own frame (PromptBoards); an unattended run (`--dialogs yes|no`)
// answers every question itself and logs it, so a scripted check of the real binary never waits
// on a board nobody can press. Asking never blocks: the answer comes later through the callback.
class Dialogs {
public:
    using Answer = std::function<void(int button)>;
    virtual ~Dialogs() = default;
    virtual void ask(Prompt prompt, Answer answer) = 0;

    void ask(const std::string& title, const std::string& message,
             const std::vector<std::string>& buttons, Answer answer) {
        ask(Prompt{title, message, buttons, {}, false}, std::move(answer));
    }
    void tell(const std::string& title, const std::string& message) {
        ask(title, message, {"OK"}, nullptr);
    }
};

// Answers with the first button (yes) or the last (no) at once, without showing anything.
class UnattendedDialogs : public Dialogs {
public:
    explicit UnattendedDialogs(bool yes) : yes_(yes) {}
    using Dialogs::ask;
    void ask(Prompt prompt, Answer answer) override;

private:
    bool yes_;
};
