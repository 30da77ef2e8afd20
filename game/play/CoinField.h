#pragma once

#include <string>

#include "engine/action/ActionTween.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "game/economy/Money.h"
#include "game/play/CoinLayerDelegate.h"

// The band of a farm between its two fences where produced money lands as coin sprites, rests,
// merges and is collected by the player's finger; the factory picture in the upper left throws
// the coins. It owns the farm's factory manager and coin counter and keeps the counter in step
// with the sprites: every coin is counted once when it comes to rest and counted down once when
// it is collected.
//
// What the three farms share lives here, parameterised by the farm (JapanField, ZimbabweField,
// EdoField); CoinMerge adds the merges, and CoinLayer, ZCoinLayer and EdoCoinLayer what only
// their farm does.
template <class Farm>
class CoinField : public engine::Layer,
                  public engine::ActionTweenDelegate,
                  public Farm::ManagerDelegate,
                  public Farm::CounterDelegate {
public:
    using Table = typename Farm::Table;
    using CoinType = typename Table::CoinType;
    using Coin = typename Farm::Coin;
    using Manager = typename Farm::Manager;
    using Counter = typename Farm::Counter;
    using Delegate = typename Farm::Delegate;

    static constexpr int kFactoryTag = 45;
    // The picture a running factory change blinks in.
    static constexpr int kNextFactoryTag = 55;
    static constexpr const char* kFactoryTweenKey = "tween";
    static constexpr float kFactoryTweenEnd = 14.5f;
    static constexpr float kFactoryTweenSeconds = 5.0f;
    static constexpr float kFactoryTweenRate = 2.4f;
    static constexpr float kThrowSeconds = 0.8f;
    static constexpr float kThrowStartScale = 0.7f;
    static constexpr float kCollectSeconds = 0.1f;
    static constexpr float kPopupSeconds = 1.4f;
    static constexpr float kPopupScale = 1.3f;
    static constexpr unsigned kBatchCapacity = 29;

    // One production tick: the factories' money thrown onto the field as coins.
    void oneSecondTimer();
    // Empties the field and lays it out afresh from the saved field value plus the production
    // of `ticks` ticks, at most the farm's rebuild cap.
    void cleanCoinFeild(int ticks);
    // Collects the first resting coin under the point, if any.
    void touch(const engine::Vec2& point);
    // Shows the factory picture of a farm level; animated, the old and new pictures blink for
    // a while before they swap.
    void changeFactory(int level, bool animated);
    // The owned factory manager, lent to the scene and the shop; not passed on.
    Manager* rentalFactoryManager() const { return factoryManager_.get(); }
    // Stores the field's value for the next rebuild; true when it was committed.
    [[nodiscard]] virtual bool backup();

    // Called by the factory manager while rebuilding: one coin placed at rest at once.
    void makedNotAnimation(CoinType type) override;

    // --- steps, named as the game calls them ---
    // The factory picture bumps and the make sound plays.
    void makeFactoryAction();
    // The coin of a type in its flight or resting picture; none for a type outside the farm.
    Coin* createYenSprite(CoinType type, bool restingImage);
    // A random point of the drop area, on whole steps from its lower left corner.
    engine::Vec2 createTouchDownPoint();
    // A coin resting lower on the screen is drawn in front.
    static int createTouchDownZOrder(const engine::Node* coin, const engine::Vec2& point);
    // Throws the coin from the factory to the point.
    void makedSetTouchDownPoint(Money* coin, const engine::Vec2& target);
    void selector_touchDown(engine::Node* coin);
    void showGetCoinValue(Money* coin);
    void selector_gainedCoin(engine::Node* coin);
    void callback_finishedHideCoin(engine::Node* node);
    void updateTweenAction(float value, const std::string& key) override;

    // The landing check: the coin starts a merge or comes to rest (CoinMerge).
    virtual void checkVacuum(Money* coin) = 0;

    // --- what the scene, the simulator and tests read ---
    Counter* getCoinCounter() const { return coinCounter_.get(); }
    engine::SpriteBatch* getCoinBatch() const { return coinBatch_; }
    engine::Sprite* getFactorySprite() const { return factorySprite_; }
    const engine::Vec2& getLaunchPoint() const { return launchPoint_; }
    engine::Vec2 getFieldCenter() const;
    float getDropAreaMinX() const { return dropAreaMinX_; }
    float getDropAreaMaxX() const { return dropAreaMaxX_; }
    float getDropAreaMinY() const { return dropAreaMinY_; }
    float getDropAreaMaxY() const { return dropAreaMaxY_; }
    int getDropAreaWidth() const { return dropAreaWidth_; }
    int getDropAreaHeight() const { return dropAreaHeight_; }
    // The rebuild cap now: it grows once every factory of the farm is owned.
    long long rebuildCap() const;
    // Adds the coin to the field at rest at the point, with its depth; it is not counted.
    void placeResting(Money* coin, const engine::Vec2& point);

protected:
    CoinField() = default;
    ~CoinField() override;
    bool initWithDelegate(Delegate* delegate);

    // The farm's own piece of the layout between the factory picture and the upper fence.
    virtual void addBehindUpperFence() {}
    // A coin has just been taken by the finger.
    virtual void collected(Money* coin) { (void)coin; }
    // The field has just been emptied for a rebuild.
    virtual void cleared() {}
    // The rebuild's coins are all down.
    virtual void rebuilt() {}
    // A coin placed at rest by the rebuild is counted; a group it completes is merged at once.
    virtual void countResting(Money* coin) = 0;

    // Throws the coin from `start` to `target` in an arc, then lands it; answers the throw (the
    // coin's action), or null when there is no coin.
    engine::Action* throwCoin(Money* coin, const engine::Vec2& start, const engine::Vec2& target);
    // A random point of the drop area's width between minY and minY + height - 1.
    static engine::Vec2 randomPoint(float minX, int width, float minY, int height);
    long long income() const;
    bool fullComplete() const;

    float dropAreaMinX_ = 0;
    float dropAreaMaxX_ = 0;
    int dropAreaWidth_ = 0;
    float dropAreaMinY_ = 0;
    float dropAreaMaxY_ = 0;
    int dropAreaHeight_ = 0;
    engine::Vec2 launchPoint_;
    Delegate* delegate_ = nullptr;
    engine::SpriteBatch* coinBatch_ = nullptr;  // a child
    engine::Sprite* factorySprite_ = nullptr;   // a child
    engine::Sprite* upperFence_ = nullptr;      // a child
    engine::Sprite* lowerFence_ = nullptr;      // a child
    engine::RefPtr<Manager> factoryManager_;
    engine::RefPtr<Counter> coinCounter_;
};

// Instantiated once per farm in CoinField.cpp; each farm's coin layer header declares its own.
