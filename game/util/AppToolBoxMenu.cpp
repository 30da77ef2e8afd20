/*
 * Builds menu buttons from two sprites of the same picture, one per state. The two public
 * functions differ only in where the sprites come from; buttonOf() does the rest.
 */
#include "engine/scene/Sprite.h"
#include "game/util/AppToolBox.h"

namespace {

engine::MenuItemSprite* buttonOf(engine::Sprite* normal, engine::Sprite* pressed, int tag,
                                 engine::MenuItem::Callback handler) {
    // Only the height changes: a picture 100 high is drawn 106 high while pressed.
    pressed->setScaleY(AppToolBox::kPressedStretch);
    auto* item = engine::MenuItemSprite::create(normal, pressed, std::move(handler));
    item->setTag(tag);
    return item;
}

}  // namespace

engine::MenuItemSprite* AppToolBox::geneartorMenuItem(const char* image, int tag,
                                                      engine::MenuItem::Callback handler) {
    // Each state needs its own sprite, because buttonOf() scales the pressed one and a shared
    // sprite would look stretched all the time.
    return buttonOf(engine::Sprite::create(image), engine::Sprite::create(image), tag,
                    std::move(handler));
}

engine::MenuItemSprite* AppToolBox::geneartorMenuItemWithSpriteFrameName(
    const char* frameName, int tag, engine::MenuItem::Callback handler) {
    return buttonOf(engine::Sprite::createWithSpriteFrameName(frameName),
                    engine::Sprite::createWithSpriteFrameName(frameName), tag, std::move(handler));
}
