#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/MenuItem.h"
#include "game/util/BonusDay.h"

// Small shared helpers: the game's standard menu buttons, the tweet screenshot, the height kept
// free for the banner, and the one-day rule of the twitter bonus.
class AppToolBox {
public:
    // How much taller a button looks while pressed.
    static constexpr float kPressedStretch = 1.06f;
    static constexpr float kBannerHeight = 100.0f;

    // A button showing the picture file, stretched vertically while pressed; it carries the tag
    // and calls the handler with itself.
    static engine::MenuItemSprite* geneartorMenuItem(const char* image, int tag,
                                                     engine::MenuItem::Callback handler);
    // The same with the pictures taken from the sprite-frame cache.
    static engine::MenuItemSprite* geneartorMenuItemWithSpriteFrameName(
        const char* frameName, int tag, engine::MenuItem::Callback handler);

    template <typename T, typename Owner>
    static engine::MenuItemSprite* geneartorMenuItem(const char* image, int tag, T* target,
                                                     void (Owner::*handler)(engine::Node*)) {
        return geneartorMenuItem(image, tag, bind(target, handler));
    }
    template <typename T, typename Owner>
    static engine::MenuItemSprite* geneartorMenuItemWithSpriteFrameName(
        const char* frameName, int tag, T* target, void (Owner::*handler)(engine::Node*)) {
        return geneartorMenuItemWithSpriteFrameName(frameName, tag, bind(target, handler));
    }

    // The height kept free at the top of the screen for the banner.
    static float getADynamicHeight();

    // Renders the running scene at the window size and writes it as a JPEG of that name in the
    // writable directory. False (logged) when there is no scene or the file cannot be written;
    // then no picture of that name is left there, not even an earlier one.
    static bool screenShot(const char* fileName);
    // The writable directory immediately followed by the name.
    static std::string filePathTempScreenShot(const char* fileName);

    // See BonusDay.
    static bool passedOneDay(int64_t previous, int64_t now) {
        return BonusDay::passedOneDay(previous, now);
    }

private:
    // The handler may be declared on a base class of the target.
    template <typename T, typename Owner>
    static engine::MenuItem::Callback bind(T* target, void (Owner::*handler)(engine::Node*)) {
        Owner* owner = target;
        return [owner, handler](engine::Node* sender) { (owner->*handler)(sender); };
    }
};
