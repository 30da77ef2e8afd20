/*
 * Carries out on the field the merges that a farm's coin counter books. A coin coming to rest
 * enters through checkVacuum() or, on a rebuilt field, countResting(); both ask the counter and
 * either put the coin to rest or make it the master of a merge. startMerge() then uses up the
 * partners, and replaceMaster() swaps the master for the result, which is checked again in turn.
 * The counter is updated before the sprites move, so both must describe the same group. An
 * animated merge goes on in action callbacks, while an immediate one ends within the call.
 */
#include "game/play/CoinMerge.h"

#include <type_traits>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "game/play/EdoField.h"
#include "game/play/JapanField.h"
#include "game/play/ZimbabweField.h"

namespace {

// Finds the first pair that holds the type as its low or its high coin. A table without special
// pairs gives null, which jumpResult() and doubleResult() turn into -1.
template <class Table>
const SpecialPair* pairOf(int type) {
    for (const SpecialPair& pair : Table::kSpecialPairs) {
        if (pair.low == type || pair.high == type)
            return &pair;
    }
    return nullptr;
}

// Coin types index kCoins directly, so a tag must pass this check before it is used as a row
// number; negative tags fail it too.
template <class Table>
bool inTable(int type) {
    return type >= 0 && type < static_cast<int>(Table::kCoins.size());
}

}  // namespace

template <class Farm>
int CoinMerge<Farm>::plainResult(const Money* master, int type) {
    if (!inTable<Table>(type))
        return -1;
    const CoinRow& row = Table::kCoins[type];
    // Compiled only for a farm whose coins are Yen. The flag is the one startMerge() stored on the
    // master, so the result and the group size rest on the same answer of fullComplete(), even if
    // that answer changes during the wait.
    if constexpr (std::is_same_v<typename Farm::Coin, Yen>) {
        if (static_cast<const Yen*>(master)->getCheckFullCompleteFactory())
            return row.fullMergeResult;
    }
    return row.mergeResult;
}

template <class Farm>
int CoinMerge<Farm>::jumpResult(int type) {
    const SpecialPair* pair = pairOf<Table>(type);
    return pair && pair->high == type ? pair->jumpResult : -1;
}

template <class Farm>
int CoinMerge<Farm>::doubleResult(int type) {
    const SpecialPair* pair = pairOf<Table>(type);
    return pair ? pair->doubleResult : -1;
}

// Asking also books the coin with the counter, so this must run once for a coin coming to rest; a
// second call would count it again. The kind has a meaning only when the answer is true.
template <class Farm>
bool CoinMerge<Farm>::countsIntoMerge(Money* coin, Kind& kind) {
    const int type = coin->getTag();
    if (!inTable<Table>(type))
        return false;
    const bool full = this->fullComplete();
    kind = Kind::Plain;
    // A farm without special pairs discards this block at compile time, so its counter needs
    // neither countupSpecial() nor the merge constants used here.
    if constexpr (Table::kSpecialPairs.size() > 0) {
        if (Table::kCoins[type].rule == CountRule::Special) {
            switch (this->coinCounter_->countupSpecial(static_cast<CoinType>(type), full)) {
                case Farm::Counter::kDoubleMerge:
                    kind = Kind::Double;
                    return true;
                case Farm::Counter::kJumpMerge:
                    kind = Kind::Jump;
                    return true;
                case Farm::Counter::kPlainMerge:
                    return true;
                default:
                    return false;
            }
        }
    }
    return this->coinCounter_->countup(static_cast<CoinType>(type), full);
}

template <class Farm>
void CoinMerge<Farm>::checkVacuum(Money* coin) {
    Kind kind = Kind::Plain;
    if (countsIntoMerge(coin, kind)) {
        startMerge(coin, kind, Show::Animated);
    } else {
        coin->statusStop();
    }
}

template <class Farm>
void CoinMerge<Farm>::countResting(Money* coin) {
    // A rebuilt field merges what its counter books at once, without animation, so that no
    // group is booked that the sprites do not carry out.
    Kind kind = Kind::Plain;
    if (countsIntoMerge(coin, kind)) {
        startMerge(coin, kind, Show::AtOnce);
    } else {
        coin->statusStop();
    }
}

// Starts the merge without asking the counter, so the group must be booked already. The type
// passed in is ignored here and in the two variants below: startMerge() reads the master's tag.
template <class Farm>
void CoinMerge<Farm>::vacuum(Money* master, CoinType type) {
    (void)type;
    startMerge(master, Kind::Plain, Show::Animated);
}

template <class Farm>
void CoinMerge<Farm>::vacuumJump(Money* master, CoinType type) {
    (void)type;
    startMerge(master, Kind::Jump, Show::Animated);
}

template <class Farm>
void CoinMerge<Farm>::vacuumDouble(Money* master, CoinType type) {
    (void)type;
    startMerge(master, Kind::Double, Show::Animated);
}

template <class Farm>
typename CoinMerge<Farm>::Partners CoinMerge<Farm>::partnersOf(int type, Kind kind,
                                                               bool full) const {
    Partners p{type, 0, -1, 0};
    const SpecialPair* pair = pairOf<Table>(type);
    switch (kind) {
        case Kind::Plain:
            // The master is itself one of the group: with a merge size of 5 it needs 4 partners.
            p.needA = this->coinCounter_->maxCount(static_cast<CoinType>(type), full) - 1;
            break;
        case Kind::Jump:
            p.needA = pair && pair->high == type ? pair->jumpSize - 1 : 0;
            break;
        case Kind::Double:
            if (!pair)
                break;
            // One more of the master's own kind and the rest of the other, per the pair.
            if (type == pair->low) {
                // The master again counts as one of its own kind. If a pair takes 3 low and 1 high
                // coin, a low master needs 2 low and 1 high, and a high master needs 0 high and 3
                // low.
                p.needA = pair->lowInDouble - 1;
                p.typeB = pair->high;
                p.needB = pair->highInDouble;
            } else {
                p.needA = pair->highInDouble - 1;
                p.typeB = pair->low;
                p.needB = pair->lowInDouble;
            }
            break;
    }
    return p;
}

template <class Farm>
void CoinMerge<Farm>::startMerge(Money* master, Kind kind, Show show) {
    const int type = master->getTag();
    const bool full = this->fullComplete();
    const Partners p = partnersOf(type, kind, full);
    if (takePartners(master, p.typeA, p.needA, p.typeB, p.needB, show) < p.needA + p.needB)
        return;  // the counter only books groups that rest on the field: never short

    if (kind == Kind::Plain) {
        if constexpr (std::is_same_v<typename Farm::Coin, Yen>)
            static_cast<Yen*>(master)->setCheckFullCompleteFactory(full);
    }
    if (show == Show::AtOnce) {
        switch (kind) {
            case Kind::Plain:
                replaceMaster(master, plainResult(master, type), show);
                break;
            case Kind::Jump:
                replaceMaster(master, jumpResult(type), show);
                break;
            case Kind::Double:
                replaceMaster(master, doubleResult(type), show);
                break;
        }
        return;
    }
    // The wait is as long as the partners' flight, 0.1 seconds each, so the master is replaced
    // about when they reach it.
    master->runAction(
        engine::Sequence::create(engine::DelayTime::create(kMasterWaitSeconds),
                                 engine::CallFuncN::create([this, kind](engine::Node* node) {
                                     switch (kind) {
                                         case Kind::Plain:
                                             selector_finishedVacuumMaster(node);
                                             break;
                                         case Kind::Jump:
                                             selector_finishedVacuumMasterJump(node);
                                             break;
                                         case Kind::Double:
                                             selector_finishedVacuumMasterDouble(node);
                                             break;
                                     }
                                 })));
}

template <class Farm>
int CoinMerge<Farm>::takePartners(Money* master, int typeA, int needA, int typeB, int needB,
                                  Show show) {
    int takenA = 0, takenB = 0;
    std::vector<Money*> atOnce;
    for (engine::Node* child : this->coinBatch_->getChildren()) {
        if (takenA >= needA && takenB >= needB)
            break;
        if (!child)
            break;
        // The master carries the wanted tag as well and would otherwise be taken as its own
        // partner.
        if (child == master)
            continue;
        auto* coin = static_cast<Money*>(child);
        if (!coin->canTouch())
            continue;
        const int tag = child->getTag();
        // In a plain or jump merge needB is 0, so the second branch takes nothing and the -1 in
        // typeB does no harm.
        if (tag == typeA && takenA < needA) {
            ++takenA;
        } else if (tag == typeB && takenB < needB) {
            ++takenB;
        } else {
            continue;
        }
        coin->statusMove();
        if (show == Show::AtOnce) {
            atOnce.push_back(coin);
            continue;
        }
        coin->runAction(
            engine::Sequence::create(engine::MoveTo::create(kPartnerSeconds, master->getPosition()),
                                     engine::CallFuncN::create([this](engine::Node* node) {
                                         selector_finishedVacuumServant(node);
                                     })));
    }
    // Removed after the scan: the scan walks the batch's own list of children.
    for (Money* coin : atOnce)
        coin->removeFromParent();
    return takenA + takenB;
}

template <class Farm>
void CoinMerge<Farm>::selector_finishedVacuumServant(engine::Node* partner) {
    partner->removeFromParent();
}

// Runs after the wait, like the jump and double variants below; the result is looked up by the tag
// the master still carries.
template <class Farm>
void CoinMerge<Farm>::selector_finishedVacuumMaster(engine::Node* master) {
    auto* coin = static_cast<Money*>(master);
    replaceMaster(coin, plainResult(coin, coin->getTag()), Show::Animated);
}

template <class Farm>
void CoinMerge<Farm>::selector_finishedVacuumMasterJump(engine::Node* master) {
    replaceMaster(static_cast<Money*>(master), jumpResult(master->getTag()), Show::Animated);
}

template <class Farm>
void CoinMerge<Farm>::selector_finishedVacuumMasterDouble(engine::Node* master) {
    replaceMaster(static_cast<Money*>(master), doubleResult(master->getTag()), Show::Animated);
}

template <class Farm>
void CoinMerge<Farm>::replaceMaster(Money* master, int resultType, Show show) {
    if (resultType < 0)
        return;
    const auto type = static_cast<CoinType>(resultType);
    // Created before the master is touched, so that a failure leaves the master on the field.
    Money* next = this->createYenSprite(type, true);
    if (!next)
        return;
    // The place is read before the master is removed, since removal may free it.
    const engine::Vec2 at = master->getPosition();
    next->setPosition(at);
    const int z = this->createTouchDownZOrder(next, at);
    master->removeFromParent();
    this->coinBatch_->addChild(next, z);
    this->coinCounter_->countdownVacuum(type);
    // The result may complete the next group itself. At once, such a chain runs to its end inside
    // this call; animated, each stage has its own wait. Both calls are virtual, so a layer that
    // overrides them also handles results.
    if (show == Show::AtOnce) {
        this->countResting(next);
    } else {
        this->checkVacuum(next);
    }
}

// The members are defined only in this file, so a farm without a line here would fail to link.
template class CoinMerge<JapanField>;
template class CoinMerge<ZimbabweField>;
template class CoinMerge<EdoField>;
