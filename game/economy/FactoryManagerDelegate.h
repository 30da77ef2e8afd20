#pragma once

#include "game/economy/CoinType.h"
#include "game/economy/MakePoint.h"

// What a farm's factory manager hands its coins to: the farm's coin field.

class FactoryManagerDelegate {
public:
    virtual ~FactoryManagerDelegate() = default;
    // One new coin, thrown onto the field; counted when it lands.
    virtual void maked(COIN_TYPE type) = 0;
    // One new coin put onto the field at once, already landed and counted.
    virtual void makedNotAnimation(COIN_TYPE type) = 0;
    // This many dark-matter units added to the field at once.
    virtual void makedNotAnimationDarkMatter(int count) = 0;
};

class ZFactoryManagerDelegate {
public:
    virtual ~ZFactoryManagerDelegate() = default;
    virtual void maked(ZDOLLAR_COIN_TYPE type) = 0;
    virtual void makedNotAnimation(ZDOLLAR_COIN_TYPE type) = 0;
};

class EdoFactoryManagerDelegate {
public:
    virtual ~EdoFactoryManagerDelegate() = default;
    virtual void maked(EDO_COIN_TYPE type, MAKE_POINT point) = 0;
    virtual void makedNotAnimation(EDO_COIN_TYPE type) = 0;
};
