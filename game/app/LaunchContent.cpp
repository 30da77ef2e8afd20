/*
 * Hands the launch its sheets and pictures as views over the LaunchList tables, copying nothing.
 */
#include "game/app/LaunchContent.h"

std::span<const LaunchSheet> LaunchContent::sheets() {
    return LaunchList::kSheets;
}

std::span<const char* const> LaunchContent::preloadedPictures() {
    return LaunchList::kPictures;
}
