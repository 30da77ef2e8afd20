#include "Dialogs.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "desktop";
}

int SdlDialogs::ask(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    const int last = static_cast<int>(buttons.size()) - 1;
    // SDL lays buttons out in array order on X11; keep the default first as the player reads.
    for (int i = 0; i <= last; ++i) {
        Uint32 flags = 0;
        if (i == 0)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == last)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, i, buttons[static_cast<size_t>(i)].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = parent_;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = last;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        ENGINE_LOGW(kTag, "cannot show \"%s\": %s", title.c_str(), SDL_GetError());
        return last;
    }
    return pressed < 0 ? last : pressed;
}

int UnattendedDialogs::ask(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons) {
    const int answer = yes_ ? 0 : static_cast<int>(buttons.size()) - 1;
    ENGINE_LOGI(kTag, "dialog \"%s\" (%s) answered \"%s\"", title.c_str(), message.c_str(),
                buttons[static_cast<size_t>(answer)].c_str());
    return answer;
}
