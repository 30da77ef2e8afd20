#pragma once

#include "game/shop/ItemCellSprite.h"

// The row of a farm's last factory: closed (its closed picture, a greyed button, no level) until
// the shop opens it once every other factory is owned; from then on an ordinary row.
class LastItemCellSprite : public ItemCellSprite {
public:
    static LastItemCellSprite* create(const char* background, FACTORY_TYPE type);
    static LastItemCellSprite* createZimbabwe(const char* background, ZDOLLAR_FACTORY_TYPE type);
    static LastItemCellSprite* createEdo(const char* background, EDO_FACTORY_TYPE type);

    // Shows the farm's opened picture in place and becomes an ordinary row; only once.
    void open(FarmCore::FARM_TYPE farm) override;

private:
    LastItemCellSprite() = default;
};
