#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/core/FarmCore.h"
#include "game/shop/ItemCellSprite.h"

// What a shop board reads from its farm's factory manager, by factory number.
class ShopStock {
public:
    virtual ~ShopStock() = default;
    virtual long long price(int type) const = 0;
    virtual int line(int type) const = 0;
    virtual int maxLine(int type) const = 0;
    // Every factory but the last is owned: the last row may open.
    virtual bool lastFactoryMayOpen() const = 0;
};

// A farm's shop board pictures and rows, taken from the farm's table.
struct ShopLook {
    FarmCore::FARM_TYPE farm;
    int factoryTypes;
    const char* landscape;
    const char* back;
    float backDrop;  // design height the back sits lower
    const char* roof;
    const char* currencyUnit;
    // Makes the row of a factory type: the last factory's row when `last`.
    ItemCellSprite* (*makeRow)(const char* background, int type, bool last);

    template <class FarmTable>
    static constexpr ShopLook of(FarmCore::FARM_TYPE farm,
                                 ItemCellSprite* (*makeRow)(const char*, int, bool)) {
        static_assert(FarmTable::kShopItems.size() == FarmTable::kFactories.size());
        return {farm,
                static_cast<int>(FarmTable::kFactories.size()),
                FarmTable::kShopLandscape,
                FarmTable::kShopBack,
                FarmTable::kShopBackDrop,
                FarmTable::kShopRoof,
                FarmTable::kCurrencyUnitPicture,
                makeRow};
    }
};

// The sliding shop board shared by the three farms: the spendable score at the top and one row
// per factory type in a scrolling list, type 0 first. It never spends money: a counted buy press
// locks the board and goes to the farm scene, which buys and then unlocks it. The typed boards
// (ShopLayer, ZShopLayer, EdoShopLayer) add their farm's manager and delegate.
class FarmShopLayer : public engine::Layer, public ItemCellSpriteDelegate {
public:
    static constexpr float kSlideDuration = 0.2f;
    static constexpr int kFillerTag = 999;
    static constexpr int kGroupMarks = 4;

    // Slides the board in; then the advertisement shows and the delegate hears opendShopBoard.
    void open();
    // Slides the board out (the back button and the back key); locked from the start.
    void selector_clickedCloseButton(engine::Node* sender = nullptr);
    // Touch off / on for the scroll view, the back button and every row's buy button.
    void lock();
    void unlock();
    bool isOpen() const { return opened_; }
    // Whether the board is sliding in or out.
    bool isMoving() const { return moving_; }
    // Whether the scroll view and the back button are off (the rows may be on: the tutorial).
    bool isLocked() const;

    // Lays the score label out after its text changed from `previousLength` characters.
    void refreshScoreAtlas(int previousLength);

    void clickedItemBuyButton(ItemCellSprite* row, int tag) override;
    // The back key while the board holds it: the back button, so not while locked.
    void keyBackClicked() override;

    // --- for the scene, the simulator and tests ---
    ItemCellSprite* getRow(int type) const;
    int getRowCount() const { return look_.factoryTypes; }
    // Scrolls the list so that the row's centre lies in the middle of the buy band.
    void showRow(int type);
    // The centre of a row's buy button in world (screen) coordinates.
    engine::Vec2 getBuyButtonPosition(int type) const;
    // The vertical centre of a row in the board's coordinates (the screen's while open), the
    // point the buy band is tested against.
    float getRowCentreY(int type) const;
    float getBuyAreaTop() const { return buyAreaTop_; }
    float getBuyAreaBottom() const { return buyAreaBottom_; }
    engine::Sprite* getLandscape() const { return landscape_; }
    engine::Sprite* getShopBack() const { return shopBack_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }
    engine::Node* getItemList() const { return itemList_; }
    engine::Menu* getBackMenu() const { return backMenu_; }
    engine::MenuItem* getBackButton() const { return backButton_; }
    engine::AtlasLabel* getScoreLabel() const { return scoreLabel_; }
    engine::Sprite* getCurrencyUnit() const { return currencyUnit_; }
    engine::Sprite* getGroupMark(int index) const { return groupMarks_.at(index); }
    const ShopLook& getLook() const { return look_; }

protected:
    FarmShopLayer() = default;
    bool initWithLook(const ShopLook& look, const ShopStock& stock);

    void refreshForOpening(const ShopStock& stock, long long score);
    void refreshAfterPurchase(const ShopStock& stock, int type);
    // The tutorial's unlock: only the rows' buy buttons take touches.
    void unlockRowsOnly();

    // Reports to the farm's delegate.
    virtual void reportOpened() = 0;
    virtual void reportBuy(int type) = 0;
    virtual void reportClosed() = 0;

private:
    void buildLandscape();
    void buildScorePlate();
    bool buildRows(const ShopStock& stock);
    void buildScrollView();
    void buildBackButton();
    void callback_opened();
    void callback_closed();
    // A row's vertical centre in the landscape's space (the screen's while open).
    float centreInLandscape(const ItemCellSprite* row) const;

    ShopLook look_{};
    float buyAreaTop_ = 0;
    float buyAreaBottom_ = 0;
    bool opened_ = false;
    bool moving_ = false;
    float rowWidth_ = 0;
    float rowHeight_ = 0;

    // Children of the board, its landscape or the list.
    engine::Sprite* landscape_ = nullptr;
    engine::Sprite* shopBack_ = nullptr;
    engine::Sprite* roof_ = nullptr;
    engine::Sprite* bush_ = nullptr;
    engine::ScrollView* scrollView_ = nullptr;
    engine::Node* itemList_ = nullptr;
    engine::Menu* backMenu_ = nullptr;
    engine::MenuItem* backButton_ = nullptr;
    engine::AtlasLabel* scoreLabel_ = nullptr;
    engine::Sprite* currencyUnit_ = nullptr;
    std::array<engine::Sprite*, kGroupMarks> groupMarks_{};
    // Indexed by factory type.
    std::vector<ItemCellSprite*> rows_;
    // The menus lock() and unlock() switch: the back button's.
    std::vector<engine::RefPtr<engine::Menu>> lockableMenus_;
};

// The typed part of a farm's board: its manager and its delegate.
template <class Manager, class Delegate>
class FarmShopLayerOf : public FarmShopLayer {
public:
    using FactoryType = typename Manager::FactoryType;

    // Shows the score and which rows are affordable; opens the last row when it may. All rows
    // stay locked until the scene unlocks the board.
    void openRefresh(Manager* manager, long long score) {
        if (manager)
            refreshForOpening(StockOf(*manager), score);
    }
    // Updates one row's level and price after a purchase.
    void buyRefresh(Manager* manager, FactoryType type) {
        if (manager)
            refreshAfterPurchase(StockOf(*manager), type);
    }
    Delegate* getDelegate() const { return delegate_; }

protected:
    bool initWithFarm(Delegate* delegate, Manager* manager, const ShopLook& look) {
        delegate_ = delegate;
        return manager && initWithLook(look, StockOf(*manager));
    }
    void reportOpened() override {
        if (delegate_)
            delegate_->opendShopBoard();
    }
    void reportClosed() override {
        if (delegate_)
            delegate_->closedShopBoard();
    }

    Delegate* delegate_ = nullptr;

private:
    class StockOf final : public ShopStock {
    public:
        explicit StockOf(const Manager& manager) : manager_(manager) {}
        long long price(int type) const override {
            return manager_.checkPrice(static_cast<FactoryType>(type));
        }
        int line(int type) const override {
            return manager_.checkLine(static_cast<FactoryType>(type));
        }
        int maxLine(int type) const override {
            return manager_.checkMaxLine(static_cast<FactoryType>(type));
        }
        bool lastFactoryMayOpen() const override {
            return manager_.checkFullCompleteFactoryExceptLastFactory();
        }

    private:
        const Manager& manager_;
    };
};
