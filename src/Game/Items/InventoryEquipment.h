#pragma once
// What an inventory's character wears and holds: clothing at the equipment locations, the
// two hands with the rule that one item is the equipped one, the bare-hand defaults put
// back into an emptied hand, and the worn items' looks and weapon type on the character.
// The inventory's operations of the same names forward here (see Inventory for what each
// does).

#include <cstdint>

class Inventory;
class InventoryItem;

class InventoryEquipment
{
public:
    explicit InventoryEquipment(Inventory& inventory) : m_inventory(inventory) {}
    InventoryEquipment(const InventoryEquipment&) = delete;
    InventoryEquipment& operator=(const InventoryEquipment&) = delete;

    // A Clothing item (null is not).
    static bool IsClothing(const InventoryItem* item);

    void EquipItem(InventoryItem* item);
    void EquipItemAt(InventoryItem* item, int32_t location);
    void EquipToLocation(InventoryItem* item, int32_t location, bool swapHands);
    void EquipClothing(InventoryItem* item);
    void UnequipItem(InventoryItem* item);
    void UnequipClothing(InventoryItem* item);
    void UnequipHeldItem(InventoryItem* item);
    void UnequipAllClothing();
    // Puts a hand's default item into the hand (EquipLocation 6 or 7).
    void PutDefaultInHand(int32_t hand);
    // The first weapon of the list into the primary hand, else the secondary, as its
    // EquipInfo allows.
    void EquipFirstWeapon();
    // Puts the EquipInfo of a worn item on the owner's model, refreshes its clothing and
    // hands it the weapon type; RemoveWornEquipment takes it off again.
    void ApplyWornEquipment(const InventoryItem* item);
    void RemoveWornEquipment(const InventoryItem* item);

private:
    // Into the primary hand when the item's equip information allows it there, else the
    // secondary; nothing when it has none.
    void EquipToHand(InventoryItem* item);
    Inventory& m_inventory;
};
