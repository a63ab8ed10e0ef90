#pragma once
// A selection grid that throws whatever is dropped on it out into the world: an item
// icon's item becomes a pickup at the player's feet (one the player must step off before
// collecting it), and the icon goes. The slot never keeps a content.
//
// The item leaves the inventory that holds it (the character of the inventory page the
// slot is on, else the player) before the pickup takes it, so that no quick slot or hand
// goes on naming it. When no pickup can be made (no world or player, or a pickup type
// without a pickup file) the item stays where it was.

#include "Game/UI/Inventory/UISelectionGrid.h"

class UIInventoryItem;

class DropSlot : public UISelectionGrid
{
public:
    explicit DropSlot(ScriptTableAccessor& table);
    ~DropSlot() override;

    void OnContentPlaced(bool placed, UIElement* element, const IntVector2& cell) override;

private:
    void DropIntoWorld(UIInventoryItem* icon);
};
