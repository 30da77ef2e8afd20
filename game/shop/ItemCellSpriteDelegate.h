#pragma once

class ItemCellSprite;

// What a shop row reports to: its shop board, which decides whether a buy press counts.
class ItemCellSpriteDelegate {
public:
    virtual ~ItemCellSpriteDelegate() = default;
    // The row's buy button was pressed; tag is the row's tag, its factory type.
    virtual void clickedItemBuyButton(ItemCellSprite* row, int tag) = 0;
};
