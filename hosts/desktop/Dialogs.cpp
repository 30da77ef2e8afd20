/*
 * Answers each prompt before ask returns: the button is picked, logged, then handed to the
 * callback.
 */
#include "Dialogs.h"

#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "desktop";
}

void UnattendedDialogs::ask(Prompt prompt, Answer answer) {
    if (prompt.buttons.empty())
        prompt.buttons = {"OK"};
    // With a single button both settings pick index 0.
    const int chosen = yes_ ? 0 : static_cast<int>(prompt.buttons.size()) - 1;
    ENGINE_LOGI(kTag, "dialog \"%s\" (%s) answered \"%s\"", prompt.title.c_str(),
                prompt.message.c_str(), prompt.buttons[static_cast<size_t>(chosen)].c_str());
    if (answer)
        answer(chosen);
}
