#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/core/FarmCore.h"
#include "game/farms/FarmSheet.h"
#include "game/features/SwitchFarmLayerDelegate.h"

// The travel board: the two other farms side by side, each offered with its on button once the
// previous farm's stored total has reached the target, otherwise with its off button (which asks
// the platform to explain how to unlock it). It reports the choice; the scene travels.
class SwitchFarmLayer : public engine::Layer {
public:
    // The stored total a farm's predecessor must reach to open it.
    static constexpr long long kUnlockTotal = 10'000'000'000'000'000LL;

    enum Side { LEFT = 0, RIGHT = 1 };

    static SwitchFarmLayer* create(SwitchFarmLayerDelegate* delegate, FarmCore::FARM_TYPE farm);
    // The same from the farm's sheet, which outlives the layer.
    static SwitchFarmLayer* create(SwitchFarmLayerDelegate* delegate, const FarmSheet& sheet);

    // Shows the board with the buttons the stored totals allow now, and takes the back key.
    void showSwitchFarmBoard();
    // Hides the board as its close button does, without the button's sound.
    void closeSwitchFarmBoard();

    void selector_clickedFarmOnMenu(engine::Node* sender);
    void selector_clickedFarmOffMenu(engine::Node* sender);
    void selector_clickedCloseSwitchFarmBoardMenu(engine::Node* sender);
    void keyBackClicked() override;

    // Whether a farm may be travelled to from `from`, by the stored totals of Japan and Zimbabwe.
    static bool isUnlocked(FarmCore::FARM_TYPE from, FarmCore::FARM_TYPE to);

    bool isBoardShown() const { return travelBoard_->isVisible(); }
    FarmCore::FARM_TYPE getFarmType() const { return farmType_; }
    FarmCore::FARM_TYPE slotFarm(Side side) const;
    // Whether the slot shows its on button (meaningful while the board is shown).
    bool isSlotOn(Side side) const;
    // The buttons, for hosts that press them by name.
    engine::MenuItem* onButton(Side side) const;
    engine::MenuItem* offButton(Side side) const;
    engine::MenuItem* closeButton() const;

private:
    SwitchFarmLayer() = default;
    bool init(SwitchFarmLayerDelegate* delegate, const FarmSheet& sheet);
    const FarmSheet::TravelSlot& slotOf(Side side) const;
    engine::Menu* addSlotMenu(const char* picture, FarmCore::FARM_TYPE farm, engine::Vec2 at,
                              bool on);
    void switchSlots(bool touchable);

    SwitchFarmLayerDelegate* delegate_ = nullptr;
    FarmCore::FARM_TYPE farmType_ = FarmCore::JAPAN;
    const FarmSheet* sheet_ = nullptr;
    engine::Sprite* travelBoard_ = nullptr;  // child; every other node hangs from it
    engine::Menu* closeMenu_ = nullptr;
    engine::Menu* leftOnMenu_ = nullptr;
    engine::Menu* leftOffMenu_ = nullptr;
    engine::Menu* rightOnMenu_ = nullptr;
    engine::Menu* rightOffMenu_ = nullptr;
};
