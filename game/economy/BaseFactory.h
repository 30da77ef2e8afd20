#pragma once

#include "engine/base/Ref.h"

// What a factory is given as its owner: its farm's manager. The factory never calls it.
class FactoryDelegate {
public:
    virtual ~FactoryDelegate() = default;
};

// A factory makes one coin denomination; every line bought adds one coin to each tick.
class BaseFactory : public engine::Ref {
public:
    // Buys one more line (nothing at the max line).
    virtual void lineUp() = 0;
    // The price of the next line.
    virtual long long howMuch() const = 0;
    // The money one production tick yields.
    virtual long long onceMakeMoney() const = 0;

    int getLine() const { return line_; }
    FactoryDelegate* getOwner() const { return owner_; }

protected:
    BaseFactory(FactoryDelegate* owner, long long price) : owner_(owner), price_(price) {}

    FactoryDelegate* owner_;
    int line_ = 1;
    long long price_;
};
