#pragma once

#include "game/play/CoinField.h"

// A coin field's merges. When a landing coin completes a group (the counter decides and has
// already booked it), that coin becomes the master: the partners, resting coins taken in child
// order, fly into it and vanish, and after a short wait the master is replaced by the larger
// coin, which goes through the same check at once, so merges cascade.
//
// Plain merges follow the farm table's merge size and result; the jump and double merges of the
// Zimbabwe and Edo farms follow the table's special pairs.
template <class Farm>
class CoinMerge : public CoinField<Farm> {
public:
    using typename CoinField<Farm>::CoinType;
    using Table = typename Farm::Table;

    static constexpr float kPartnerSeconds = 0.1f;
    static constexpr float kMasterWaitSeconds = 0.1f;

    void checkVacuum(Money* coin) override;
    // A plain group: merge size - 1 partners of the master's type.
    void vacuum(Money* master, CoinType type);
    // A group of the pair's high coins skipping a denomination.
    void vacuumJump(Money* master, CoinType type);
    // Low and high coins of a pair together.
    void vacuumDouble(Money* master, CoinType type);

    void selector_finishedVacuumServant(engine::Node* partner);
    void selector_finishedVacuumMaster(engine::Node* master);
    void selector_finishedVacuumMasterJump(engine::Node* master);
    void selector_finishedVacuumMasterDouble(engine::Node* master);

    // The coin a plain group becomes; -1 for none. On the Japan farm adamantite becomes dark
    // matter when the master was told that every factory is owned.
    static int plainResult(const Money* master, int type);
    // The coin a jump or double merge of this master type makes; -1 for none.
    static int jumpResult(int type);
    static int doubleResult(int type);

protected:
    // How a merge is carried out: thrown-in coins fly together; a rebuilt field merges at once.
    enum class Show { Animated, AtOnce };
    enum class Kind { Plain, Jump, Double };

    void countResting(Money* coin) override;

    // The counter's answer for a coin coming to rest: which merge it completes, if any.
    bool countsIntoMerge(Money* coin, Kind& kind);
    void startMerge(Money* master, Kind kind, Show show);
    // The coins a merge of the master's type takes beside it: needA more of typeA (its own),
    // needB of typeB (the pair's other coin in a double merge; -1 for none).
    struct Partners {
        int typeA;
        int needA;
        int typeB;
        int needB;
    };
    Partners partnersOf(int type, Kind kind, bool full) const;
    // Takes up to `needA` touchable coins of typeA and `needB` of typeB, in child order, the
    // master excepted; answers how many were taken.
    int takePartners(Money* master, int typeA, int needA, int typeB, int needB, Show show);
    // The master gives way to a resting coin of the result type at its place.
    void replaceMaster(Money* master, int resultType, Show show);
};

// Instantiated once per farm in CoinMerge.cpp; each farm's coin layer header declares its own.
