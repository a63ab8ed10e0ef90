#pragma once
// A selection grid whose columns are the quick slots of an inventory: column n is quick
// slot n, whatever the row. It takes only icons of items that can be used from a pocket
// (weapons, usable items, consumables, radios); placing an icon puts its item into the
// column's quick slot and taking it out empties that slot. An icon dropped on a pocket
// holding a stack of the same item merges into it when the stack has room.
//
// The inventory is that of the character of the inventory page the grid is on, else the
// player's.

#include "Game/UI/Inventory/UISelectionGrid.h"

class Inventory;

class Pockets : public UISelectionGrid
{
public:
    explicit Pockets(ScriptTableAccessor& table);
    ~Pockets() override;

    void OnContentPlaced(bool placed, UIElement* element, const IntVector2& cell) override;
    bool CanAcceptContent(UIElement* element) override;
    void OnContentRemoved(bool removed, UIElement* element, const IntVector2& cell) override;
    // The stack merge: the dropped icon's item takes the displaced one's count when the
    // displaced stack has room for it, and the displaced item leaves the inventory. Two
    // icons of one item object are never merged: the displaced icon just goes.
    void OnContentSwapped(UIElement* element, UIElement* displaced, const IntVector2& cell) override;

private:
    Inventory* FindInventory() const;
};
