#pragma once
// A pickup standing for one inventory item with its stack count. Touching stacks of the
// same item name merge; a character walking over it takes as many units as it can still
// carry (rounded up), using it takes the whole stack.

#include "Game/GameObject/Pickups/PickupObject.h"

class InventoryItem;

class ItemPickupObject : public PickupObject
{
public:
    explicit ItemPickupObject(ScriptTableAccessor& table) : PickupObject(table) {}
    // Holds a clone of the source's item.
    ItemPickupObject(const ItemPickupObject& other);
    ~ItemPickupObject() override;

    GameObject* Clone() const override;
    void Update(float dt) override { PickupObject::Update(dt); }

    // InventoryItem, Position, ApplyGravity, Velocity, Basic.
    void RegisterProperties() override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;

    // The item's display name; empty without an item.
    std::wstring GetDisplayName() const override;
    bool AbsorbMoney(PickupObject*) override { return false; }
    // Adds the other's count when both hold items of the same name.
    bool AbsorbItem(PickupObject* other) override;
    bool MergeInto(PickupObject* target) override;
    PickUpResult PickUp(Character* character, bool manual) override;

    // Takes ownership of the item and shows its pickup icon in its icon colours. A null
    // item reports "Pickup item is NULL"; an item already held is replaced (and deleted)
    // after "Pickup is already assigned an item".
    void SetItem(InventoryItem* item);
    InventoryItem* GetItem() const { return m_item; }

private:
    ItemPickupObject& operator=(const ItemPickupObject&) = delete;

    void ApplyIcon();

    InventoryItem* m_item = nullptr;
};
