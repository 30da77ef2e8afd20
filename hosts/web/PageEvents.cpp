#include "PageEvents.h"

#include <emscripten.h>

// Copies up to `max` queued events, four numbers each, and drops them from the page's queue.
EM_JS(int, page_take_events, (double* out, int max), {
    var events = PlumvalePage.takeEvents(max);
    for (var i = 0; i < events.length; i++)
        for (var j = 0; j < 4; j++)
            HEAPF64[(out >> 3) + i * 4 + j] = events[i][j] || 0;
    return events.length;
});

std::vector<PageEvent> takePageEvents() {
    constexpr int kBatch = 64;
    std::vector<PageEvent> events;
    double raw[kBatch * 4];
    int n;
    do {
        n = page_take_events(raw, kBatch);
        for (int i = 0; i < n; ++i)
            events.push_back(
                {static_cast<int>(raw[i * 4]), raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]});
    } while (n == kBatch);
    return events;
}
