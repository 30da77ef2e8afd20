#pragma once

#include <string>
#include <vector>

struct SDL_Window;

// How the desktop shell asks the player something. The window build shows modal SDL message
// boxes; an unattended run (`--dialogs yes|no`) answers every question itself and logs it, so a
// scripted check of the real binary never waits on a box nobody can press.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the message and returns the index of the button pressed (buttons[0] is the default
    // for the return key; the last one is the answer for Escape or a closed box).
    virtual int ask(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons) = 0;
    void tell(const std::string& title, const std::string& message) { ask(title, message, {"OK"}); }
};

class SdlDialogs : public Dialogs {
public:
    explicit SdlDialogs(SDL_Window* parent) : parent_(parent) {}
    int ask(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons) override;

private:
    SDL_Window* parent_;
};

// Answers with the first button (yes) or the last (no), without showing anything.
class UnattendedDialogs : public Dialogs {
public:
    explicit UnattendedDialogs(bool yes) : yes_(yes) {}
    int ask(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons) override;

private:
    bool yes_;
};
