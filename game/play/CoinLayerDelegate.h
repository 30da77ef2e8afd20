#pragma once

// What a coin field tells its farm scene. Each farm has its own interface so a scene can only be
// handed the field of its own farm; the three share the reports of a collected coin.

class CoinFieldDelegate {
public:
    virtual ~CoinFieldDelegate() = default;
    // A coin was collected: its value goes to the score at once.
    virtual void earned(long long value) = 0;
    // That coin has reached the score board: the shown numbers count up.
    virtual void earnedAtlas(long long value) = 0;
    // An animated factory change has finished.
    virtual void changedFactory() = 0;
};

class CoinLayerDelegate : public CoinFieldDelegate {};

class ZCoinLayerDelegate : public CoinFieldDelegate {};

class EdoCoinLayerDelegate : public CoinFieldDelegate {
public:
    // The lucky lot machine was tapped while the farm produces something.
    virtual void touchedLuckyMachine() = 0;
    // The machine was tapped while the farm produces nothing: there is nothing to bet.
    virtual void touchedLuckyMachineError() = 0;
};
