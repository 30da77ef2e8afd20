// The game's page: the content pack in emscripten's file system at /content, the records in the
// browser's database, the timestamp from the page's own origin.
#include <emscripten.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WebHost.h"
#include "engine/audio/web/WebAudioEngine.h"
#include "engine/render/web/CanvasRenderer.h"
#include "engine/res/FileUtils.h"
#include "game/core/TimeServerSetting.h"
#include "game/util/RandomSource.h"

// Defined only in the page's test build (WebTestHooks.cpp): the test's settings for the host.
[[gnu::weak]] void plumvaleBeforeLaunch(WebHost& host);

EM_JS(char*, page_origin, (), {
    var origin = location.origin;
    var size = lengthBytesUTF8(origin) + 1;
    var ptr = _malloc(size);
    stringToUTF8(origin, ptr, size);
    return ptr;
});
EM_JS(int, page_canvas_width, (), { return document.getElementById('canvas').width; });
EM_JS(int, page_canvas_height, (), { return document.getElementById('canvas').height; });
EM_JS(void, page_no_webgl, (), {
    PlumvalePage.shell.tell("Plumvale",
                            "This browser cannot draw the game: it gives the page no WebGL.");
});
EM_JS(void, page_attach, (),
      { PlumvalePage.attach(document.getElementById('canvas'), {module : Module}); });

int main() {
    auto& files = engine::FileUtils::getInstance();
    files.setContentRoot("/content");
    // The store's path names its IndexedDB database; the folder itself (in memory) takes the
    // files the game writes for the moment, such as the tweet's picture.
    mkdir("/plumvale", 0755);
    files.setWritablePath("/plumvale/");
    char* origin = page_origin();
    TimeServerSetting::setBaseUrl(origin);
    free(origin);

    engine::AudioEngine::setShared(std::make_unique<engine::WebAudioEngine>());

    page_attach();
    static auto renderer = engine::CanvasRenderer::create("#canvas");
    if (!renderer) {
        page_no_webgl();
        return 0;
    }
    RandomSource::shared().seedFromPlatform();
    static WebHost host(renderer.get());
    if (plumvaleBeforeLaunch)
        plumvaleBeforeLaunch(host);
    host.start(page_canvas_width(), page_canvas_height());
    return 0;
}
