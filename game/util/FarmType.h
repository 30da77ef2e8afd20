#pragma once

// Which of the three farms: the number saved with every per-farm record. Its own header so the
// store and the economy can name a farm without the farm state and its scene graph.
struct FarmType {
    // Fixed to int so any farm number is a valid value: the store maps numbers outside 1 to 3
    // to the Edo keys, and without a fixed type such a value would be undefined.
    enum FARM_TYPE : int { JAPAN = 1, ZIMBABWE = 2, EDO = 3 };

    // The farm's own one of three values; any number but 1 and 2 is the Edo farm's, as for
    // the records.
    template <typename T>
    static constexpr const T& pick(int farm, const T& japan, const T& zimbabwe, const T& edo) {
        return farm == JAPAN ? japan : farm == ZIMBABWE ? zimbabwe : edo;
    }
};
