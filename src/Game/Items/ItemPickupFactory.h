#pragma once
// The items of a world: owns the world's item factory and makes item pickups, from an
// item or from a name and a count, money pickups, and placeables by item name. Registered with the world by the flow (GameWorld takes
// it over), after which world->GetItemFactory() gives this factory.
//
//   ItemPickupObject* pickup = ItemPickupFactory::CreateItemPickup(world, item, velocity, position);

#include "Game/World/WorldItems.h"

class InventoryItem;
class ItemPickupObject;
class MoneyPickupObject;

class ItemPickupFactory : public WorldItems
{
public:
    // Makes (and loads) the item factory.
    ItemPickupFactory();
    ~ItemPickupFactory() override;

    ItemFactory* GetItemFactory() const override { return m_itemFactory; }
    void MakeItemPickup(GameWorld* world, const std::wstring& name, int32_t count, const Vector3& position) override;
    void MakeMoneyPickup(GameWorld* world, int32_t amount, const Vector3& position) override;
    // PlaceObjectItem::CreatePlaceableOfItem.
    PlaceableObject* CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName, bool rightFacing) override;
    // The generation's PlaceObjectAtCell.
    int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                              const IntVector2& cell, const Vector2& normal) override;
    // From the catalogue: the place-object items' records ("ShipScaffolding" the
    // scaffolding's), display names and the colour palette.
    PlaceableSetupLookup FindPlaceableSetup(const std::wstring& itemName, SharedPlaceableInfo& info) const override;
    bool GetItemDisplayName(const std::wstring& itemName, std::wstring& displayName) const override;
    Vector4 GetEquipColour(int32_t colour) const override;
    // From this factory and the main world's (where items made without a world go).
    void TakeItemsLeftOut(Vector<std::wstring>& names) override;

    // A pickup of the item's pickup type ("Invalid pickup type: %d" for a type without a
    // file) at the position with the velocity, holding the item, added to the world. Takes
    // ownership of the item: it is deleted when no pickup is made (null then).
    static ItemPickupObject* CreateItemPickup(GameWorld* world, InventoryItem* item, const Vector3& velocity,
                                              const Vector3& position);
    // A money pickup (GameWorld::MoneyPickupFile) of the amount (negative amounts hold 0)
    // at the position with the velocity, added to the world; null when it cannot be made.
    static MoneyPickupObject* CreateMoneyPickup(GameWorld* world, int32_t amount, const Vector3& velocity,
                                                const Vector3& position);

private:
    ItemPickupFactory(const ItemPickupFactory&) = delete;
    ItemPickupFactory& operator=(const ItemPickupFactory&) = delete;

    ItemFactory* m_itemFactory = nullptr;
};
