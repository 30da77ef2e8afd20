#pragma once

// What a coin counter is given as its owner: the farm's coin field. The counter is passive and
// never calls it; the field asks the counter and acts on its answers.

class CoinCounterDelegate {
public:
    virtual ~CoinCounterDelegate() = default;
};

class ZCoinCounterDelegate {
public:
    virtual ~ZCoinCounterDelegate() = default;
};

class EdoCoinCounterDelegate {
public:
    virtual ~EdoCoinCounterDelegate() = default;
};
