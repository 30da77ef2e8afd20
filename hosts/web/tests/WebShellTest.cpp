// The web shell and the page's event queue, driven by shell_test.html: the page calls these
// functions, clicks the prompts it finds in the page and dispatches browser events, then reads
// back what reached the game's side.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "PageEvents.h"
#include "WebShell.h"

namespace {

struct Answered {
    int review = 0, posted = 0, cancelled = 0, leave = 0;
} answered;

WebShell& shell() {
    static WebShell instance({[] { ++answered.review; }, [] { ++answered.posted; },
                              [] { ++answered.cancelled; }, [] { ++answered.leave; }});
    return instance;
}

std::string text;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void t_review() {
    shell().showReviewAlert();
}
EMSCRIPTEN_KEEPALIVE void t_report(const char* score, int farm) {
    shell().reportScore(std::strtoll(score, nullptr, 10), farm);
}
EMSCRIPTEN_KEEPALIVE void t_rankings(int farm) {
    shell().showRankings(farm);
}
EMSCRIPTEN_KEEPALIVE void t_tweet() {
    shell().tweet("My Japan farm made 1,234 yen!", "", 1);
}
EMSCRIPTEN_KEEPALIVE void t_bead() {
    shell().displayBead();
}
EMSCRIPTEN_KEEPALIVE void t_advert(int show) {
    if (show)
        shell().initADynamic();
    else
        shell().displayADynamic(false);
}
EMSCRIPTEN_KEEPALIVE double t_uptime() {
    return static_cast<double>(shell().getSystemUptime());
}
EMSCRIPTEN_KEEPALIVE void t_cannot_save() {
    shell().cannotSave("storage refused");
    shell().cannotSave("told once only");
}

// Takes the page's events as a frame would: answers go to the shell and run; the rest are
// listed as "kind:a:b:c;".
EMSCRIPTEN_KEEPALIVE const char* t_take() {
    text.clear();
    for (const PageEvent& event : takePageEvents()) {
        if (event.kind == PageEvent::ShellAnswer) {
            shell().answer(static_cast<int>(event.a));
            continue;
        }
        text += std::to_string(event.kind) + ":" + std::to_string(static_cast<int>(event.a)) + ":" +
                std::to_string(static_cast<int>(event.b)) + ":" +
                std::to_string(static_cast<int>(event.c)) + ";";
    }
    for (auto& call : shell().takePending())
        call();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* t_answered() {
    text = "review=" + std::to_string(answered.review) +
           " posted=" + std::to_string(answered.posted) +
           " cancelled=" + std::to_string(answered.cancelled) +
           " leave=" + std::to_string(answered.leave);
    return text.c_str();
}
}

int main() {
    return 0;
}
