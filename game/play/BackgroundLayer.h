#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/core/FarmCore.h"
#include "game/farms/FarmSheet.h"
#include "game/play/BackgroundLayerDelegate.h"

// The bottom layer of a farm scene: the farm's background with the city (or Edo stage) of the
// farm level, the fever overlay, and the five play-screen buttons. A button press only tells
// the scene; the scene switches each button on or off and shows one of the two travel buttons.
class BackgroundLayer : public engine::Layer {
public:
    // Tags among the children of the background picture.
    static constexpr int kCityTag = 290;
    static constexpr int kFeverTag = 300;
    // A level change blinks the new picture this many times over this long, eased in.
    static constexpr float kChangeDuration = 5.0f;
    static constexpr unsigned kChangeBlinks = 15;
    static constexpr float kChangeEaseRate = 2.4f;

    static BackgroundLayer* create(BackgroundLayerDelegate* delegate, FarmCore::FARM_TYPE farm);
    // The same from the farm's sheet, which outlives the layer.
    static BackgroundLayer* create(BackgroundLayerDelegate* delegate, const FarmSheet& sheet);

    void shopMenuOn();
    void shopMenuOff();
    void twitterMenuOn();
    void twitterMenuOff();
    void gamecenterMenuOn();
    void gamecenterMenuOff();
    void changeFarmMenuOn();
    void changeFarmMenuOff();
    void notChangeFarmMenuOn();
    void notChangeFarmMenuOff();
    void changeFarmMenuVisible();
    void changeFarmMenuInvisible();
    void notChangeFarmMenuVisible();
    void notChangeFarmMenuInvisible();

    // The button's rectangle in screen coordinates.
    engine::Rect getShopMenuBoundingBox() const;
    engine::Rect getTwitterMenuBoundingBox() const;

    void changeCitySpaceBackground(int level, bool animated, bool fever);
    void startFeverTime(int level);
    void endFeverTime();

    void selector_clickedShopButton(engine::Node* sender);
    void selector_clickedTwitterButton(engine::Node* sender);
    void selector_clickedGameCenterButton(engine::Node* sender);
    void selector_clickedChangeFarmButton(engine::Node* sender);
    void selector_clickedNotChangeFarmButton(engine::Node* sender);

    void callback_changedCitySpaceBackground(engine::Node* sender);
    void callback_changedCitySpaceBackgroundTypeFever(engine::Node* sender);

    engine::Sprite* backgroundSprite() const { return backgroundSprite_; }
    engine::Menu* shopMenu() const { return shopMenu_; }
    engine::Menu* twitterMenu() const { return twitterMenu_; }
    engine::Menu* gamecenterMenu() const { return gamecenterMenu_; }
    engine::Menu* changeFarmMenu() const { return changeFarmMenu_; }
    engine::Menu* notChangeFarmMenu() const { return notChangeFarmMenu_; }

private:
    BackgroundLayer() = default;
    bool initWithFarm(BackgroundLayerDelegate* delegate, const FarmSheet& sheet);
    void addStageSurroundings(const engine::Size& win);
    engine::Menu* addButton(const char* picture, void (BackgroundLayer::*handler)(engine::Node*),
                            engine::Vec2 centre);
    engine::Sprite* cityPicture(int level) const;
    engine::Sprite* feverPicture(int level) const;
    void swapIn(engine::Sprite* picture, int tag);
    void blinkIn(engine::Sprite* picture, int z, void (BackgroundLayer::*done)(engine::Node*));
    static engine::Rect screenRectOf(const engine::Menu* menu);

    BackgroundLayerDelegate* delegate_ = nullptr;
    const FarmSheet::Background* row_ = nullptr;
    engine::Sprite* backgroundSprite_ = nullptr;
    engine::Menu* shopMenu_ = nullptr;
    engine::Menu* twitterMenu_ = nullptr;
    engine::Menu* gamecenterMenu_ = nullptr;
    engine::Menu* changeFarmMenu_ = nullptr;
    engine::Menu* notChangeFarmMenu_ = nullptr;
};
