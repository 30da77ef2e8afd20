#pragma once

#include <span>

#include "game/app/LaunchList.h"

// What the launch loads before the first scene: the four sheets (Japan coins, Zimbabwe notes,
// Edo coins, the lucky lot machine) and the pictures preloaded by file name, in launch order.
class LaunchContent {
public:
    static std::span<const LaunchSheet> sheets();
    static std::span<const char* const> preloadedPictures();
};
