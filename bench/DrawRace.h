#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Times the engine's draw and the same pictures drawn with plain SDL copies in the same run,
// taking turns at going first so that neither always meets a warmer cache, and reports each
// one's milliseconds and their ratio. `afterEach` keeps the result from being optimised away.
template <typename Engine, typename Plain, typename After>
void raceDraws(benchmark::State& state, Engine&& drawEngine, Plain&& drawPlain, After&& afterEach) {
    auto millisecondsOf = [](auto& draw) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    double engineMs = 0, plainMs = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        if (engineFirst) {
            engineMs += millisecondsOf(drawEngine);
            plainMs += millisecondsOf(drawPlain);
        } else {
            plainMs += millisecondsOf(drawPlain);
            engineMs += millisecondsOf(drawEngine);
        }
        engineFirst = !engineFirst;
        afterEach();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / iterations;
    state.counters["plain_ms"] = plainMs / iterations;
    state.counters["ratio"] = plainMs > 0 ? engineMs / plainMs : 0;
}
