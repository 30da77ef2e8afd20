#pragma once

#include "game/farms/FarmSheet.h"

// A farm's sheet by its number, for what is handed a farm number (the layers' create(delegate,
// farm), the tests): the one place that knows all three. Any number but 1 and 2 is Edo's, as for
// the records.
struct FarmSheets {
    static const FarmSheet& of(FarmType::FARM_TYPE farm);
};
