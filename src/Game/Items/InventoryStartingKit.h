#pragma once
// What a new inventory starts with: the player's fixed kit (the quick slots in order, the
// clothes worn and carried, the ammunition) or, for a character's "inventory" table, one
// item picked by weight from each weighted list.

class Inventory;
class ScriptTableAccessor;

class InventoryStartingKit
{
public:
    explicit InventoryStartingKit(Inventory& inventory) : m_inventory(inventory) {}
    InventoryStartingKit(const InventoryStartingKit&) = delete;
    InventoryStartingKit& operator=(const InventoryStartingKit&) = delete;

    // The fixed kit into the inventory (the grappling gun in the secondary hand).
    void Fill();
    // One item picked by weight from a list of { name, weight } tables, added and equipped.
    void AddRandomItem(ScriptTableAccessor& choices);

private:
    Inventory& m_inventory;
};
