// What the game-driving browser test reads of the running game, linked only into the test build
// of the page (plumvale_game_test): the farm scene in a few fields, where a named control is in
// the canvas's pixels, and the records as the store holds them. The test presses controls with
// the page's own pointer events; these only look.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "WebHost.h"
#include "engine/director/Director.h"
#include "engine/render/web/CanvasRenderer.h"
#include "engine/store/UserDefault.h"
#include "game/play/EdoGameScene.h"
#include "game/play/FarmScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"
#include "game/util/RandomSource.h"

// clang-format off
EM_JS(double, test_setting, (const char* name), {
    var setup = window.PlumvaleTestSetup || {};
    var value = setup[UTF8ToString(name)];
    return typeof value === 'number' ? value : -1;
});
// clang-format on

namespace {

std::string answer;

// `coins` resting coins of the nine lowest denominations put down where the field would, not
// counted (counted, the field merges them), as the native frame benchmark does.
template <class Scene>
bool putCoins(FarmScene* running, int coins) {
    auto* scene = dynamic_cast<Scene*>(running);
    if (!scene)
        return false;
    auto* field = scene->getCoinLayer();
    using CoinType = typename std::remove_pointer_t<decltype(field)>::CoinType;
    for (int i = 0; i < coins; ++i) {
        auto* coin = field->createYenSprite(static_cast<CoinType>(i % 9), true);
        field->placeResting(coin, field->createTouchDownPoint());
        coin->statusStop();
    }
    return true;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out + "\"";
}

const char* pixels(std::optional<engine::Vec2> centre) {
    if (!centre)
        return "";
    const engine::Vec2 at = engine::Director::getInstance().getViewport().designToFrame(*centre);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", at.x, at.y);
    answer = text;
    return answer.c_str();
}

}  // namespace

// The page's settings (window.PlumvaleTestSetup), before the game launches: `seed` for the
// random source, `step` seconds a frame and `lastFrame` (WebHost::setFixedStep).
void plumvaleBeforeLaunch(WebHost& host) {
    if (const double seed = test_setting("seed"); seed >= 0)
        RandomSource::shared().seed(static_cast<uint64_t>(seed));
    const double step = test_setting("step");
    const double last = test_setting("lastFrame");
    if (step > 0)
        host.setFixedStep(step, last > 0 ? static_cast<uint64_t>(last) : 0);
}

extern "C" {

// Puts `coins` resting coins on the running farm's field; false when no farm runs.
EMSCRIPTEN_KEEPALIVE int plumvale_test_put_coins(int coins) {
    FarmScene* scene = FarmScene::running();
    return scene && (putCoins<GameScene>(scene, coins) || putCoins<ZGameScene>(scene, coins) ||
                     putCoins<EdoGameScene>(scene, coins));
}

// The last frames' times in the page's code (ms), when the first frame was done, and the
// last frame's quads and draw calls.
EMSCRIPTEN_KEEPALIVE const char* plumvale_test_frames() {
    WebHost* host = WebHost::running();
    answer = "{\"times\": [";
    if (host) {
        bool first = true;
        for (double ms : host->frameTimes()) {
            char text[32];
            std::snprintf(text, sizeof text, "%s%.3f", first ? "" : ", ", ms);
            answer += text;
            first = false;
        }
    }
    const auto* canvas =
        host ? dynamic_cast<const engine::CanvasRenderer*>(host->renderer()) : nullptr;
    char tail[128];
    std::snprintf(tail, sizeof tail, "], \"firstFrameDone\": %.1f, \"quads\": %zu, \"draws\": %zu}",
                  host ? host->firstFrameDoneAt() : 0.0,
                  engine::Director::getInstance().getDrawList().quads().size(),
                  canvas && canvas->frame() ? canvas->frame()->lastDrawCalls() : 0);
    answer += tail;
    return answer.c_str();
}

// The running farm scene: {"scene": null} before one runs.
EMSCRIPTEN_KEEPALIVE const char* plumvale_test_scene() {
    const engine::Director& director = engine::Director::getInstance();
    const std::string frames = "\"frames\": " + std::to_string(director.getTotalFrames()) +
                               ", \"directorPaused\": " + (director.isPaused() ? "true" : "false");
    FarmScene* scene = FarmScene::running();
    if (!scene) {
        answer = "{\"scene\": null, " + frames + "}";
        return answer.c_str();
    }
    const FarmSceneState s = scene->describe();
    answer =
        "{" + frames + ", \"scene\": " + quoted(s.scene) + ", \"farm\": " + std::to_string(s.farm) +
        ", \"score\": " + std::to_string(s.score) + ", \"total\": " + std::to_string(s.total) +
        ", \"tutorialMode\": " + (s.tutorialMode ? "true" : "false") +
        ", \"tutorialStep\": " + std::to_string(s.tutorialStep) +
        ", \"shopOpen\": " + (s.shopOpen ? "true" : "false") +
        ", \"touch\": " + (s.touch ? "true" : "false") +
        ", \"paused\": " + (s.paused ? "true" : "false") + ", \"overlay\": " + quoted(s.overlay) +
        ", \"coins\": " + std::to_string(s.coins.size()) + ", \"restingCoins\": " +
        std::to_string(std::count_if(s.coins.begin(), s.coins.end(),
                                     [](const auto& c) { return c.touchable; })) +
        ", \"line0\": " + std::to_string(s.factories.empty() ? -1 : s.factories[0].line) + "}";
    return answer.c_str();
}

// "X Y": the centre of a named control in the canvas's pixels (y downwards); empty when the
// scene does not show it. "buy N" scrolls the shop to the row first, as a player would;
// "design X Y" is a point of the design area.
EMSCRIPTEN_KEEPALIVE const char* plumvale_test_where(const char* name) {
    const std::string control = name;
    float x = 0, y = 0;
    if (std::sscanf(name, "design %f %f", &x, &y) == 2)
        return pixels(engine::Vec2(x, y));
    FarmScene* scene = FarmScene::running();
    if (!scene)
        return "";
    if (control.rfind("buy ", 0) == 0)
        return pixels(scene->buyButtonCentre(std::stoi(control.substr(4))));
    return pixels(scene->controlCentre(control));
}

// The last frame's draw list, one line a quad: texture id and size, source, frame-pixel corners,
// colour, clip (what the frame comparison looks at where the pictures differ).
EMSCRIPTEN_KEEPALIVE const char* plumvale_test_quads() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Viewport& v = director.getViewport();
    answer.clear();
    for (const engine::DrawQuad& q : director.getDrawList().quads()) {
        char line[320];
        engine::Vec2 p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = v.designToFrame(q.corners[k]);
        std::snprintf(line, sizeof line,
                      "%llu %dx%d src %g %g %g %g at %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f "
                      "rgba %d %d %d %d clip %d\n",
                      q.texture ? static_cast<unsigned long long>(q.texture->getId()) : 0ull,
                      q.texture ? q.texture->getPixelsWide() : 0,
                      q.texture ? q.texture->getPixelsHigh() : 0, q.source.origin.x,
                      q.source.origin.y, q.source.size.width, q.source.size.height, p[0].x, p[0].y,
                      p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, q.color.r, q.color.g,
                      q.color.b, q.color.a, q.clip);
        answer += line;
    }
    return answer.c_str();
}

// The records as a JSON object: integers as numbers, text as strings.
EMSCRIPTEN_KEEPALIVE const char* plumvale_test_records() {
    answer = "{";
    for (const auto& [key, value] : engine::UserDefault::getInstance()->allRecords()) {
        if (answer.size() > 1)
            answer += ", ";
        answer += quoted(key) + ": ";
        if (const auto* number = std::get_if<int64_t>(&value))
            answer += std::to_string(*number);
        else
            answer += quoted(std::get<std::string>(value));
    }
    answer += "}";
    return answer.c_str();
}
}
