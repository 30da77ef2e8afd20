#pragma once

#include "game/store/FarmRecords.h"

// The lines a farm holds that its records do not: bought while the purchase's save point was
// refused. Every later save point that writes the score writes them with it, so a commit keeps
// the price paid and its line together or neither.
namespace UnsavedLines {

template <class Manager>
bool isUnsaved(const Manager& manager, int type) {
    return FarmRecords::restoreLine(Manager::Table::kFarm, type) !=
           manager.checkLine(static_cast<typename Manager::FactoryType>(type));
}

template <class Manager>
bool any(const Manager& manager) {
    for (int type = 0; type < Manager::kFactoryTypes; ++type) {
        if (isUnsaved(manager, type))
            return true;
    }
    return false;
}

// Writes every unsaved line; false when one was refused (the save point then keeps nothing).
template <class Manager>
[[nodiscard]] bool save(const Manager& manager) {
    bool saved = true;
    for (int type = 0; type < Manager::kFactoryTypes; ++type) {
        if (isUnsaved(manager, type))
            saved = manager.backup(static_cast<typename Manager::FactoryType>(type)) && saved;
    }
    return saved;
}

}  // namespace UnsavedLines
