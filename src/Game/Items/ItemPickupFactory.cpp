#include "Game/Items/ItemPickupFactory.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Pickups/PickupType.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Building/PlaceObjectItem.h"
#include "Game/World/GameWorld.h"

ItemPickupFactory::ItemPickupFactory()
{
    m_itemFactory = ENGINE_NEW ItemFactory();
}

ItemPickupFactory::~ItemPickupFactory()
{
    delete m_itemFactory;
    m_itemFactory = nullptr;
}

void ItemPickupFactory::MakeItemPickup(GameWorld* world, const std::wstring& name, int32_t count,
                                       const Vector3& position)
{
    if (!world || !m_itemFactory)
        return;
    // The factory reports a name it does not know.
    if (InventoryItem* item = m_itemFactory->CreateItem(name.c_str(), count))
        CreateItemPickup(world, item, Vector3(), position);
}

void ItemPickupFactory::MakeMoneyPickup(GameWorld* world, int32_t amount, const Vector3& position)
{
    CreateMoneyPickup(world, amount, Vector3(), position);
}

PlaceableObject* ItemPickupFactory::CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName,
                                                          bool rightFacing)
{
    return PlaceObjectItem::CreatePlaceableOfItem(world, itemName, rightFacing);
}

int32_t ItemPickupFactory::PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                                             const IntVector2& cell, const Vector2& normal)
{
    return ::PlaceObjectAtCell(world, grid, itemName, cell, normal);
}

ItemPickupObject* ItemPickupFactory::CreateItemPickup(GameWorld* world, InventoryItem* item, const Vector3& velocity,
                                                      const Vector3& position)
{
    if (!item)
    {
        ASSERT(false, L"Pickup item is NULL");
        return nullptr;
    }
    if (!world)
    {
        delete item;
        return nullptr;
    }
    const int32_t type = item->GetSetupInfo().pickupType;
    const wchar_t* file = GetPickupObjectFile(type);
    if (!file)
    {
        LogError(L"Invalid pickup type: %d", type);
        delete item;
        return nullptr;
    }
    ItemPickupObject* pickup = world->CreateObjectOfType<ItemPickupObject>(file, &position, 0.0f);
    if (!pickup)
    {
        delete item;
        return nullptr;
    }
    pickup->SetVelocity(velocity);
    pickup->SetItem(item);
    if (!world->AddObject(pickup))
    {
        GameWorld::DiscardObject(pickup);
        return nullptr;
    }
    return pickup;
}

MoneyPickupObject* ItemPickupFactory::CreateMoneyPickup(GameWorld* world, int32_t amount, const Vector3& velocity,
                                                        const Vector3& position)
{
    if (!world)
        return nullptr;
    MoneyPickupObject* pickup =
        world->CreateObjectOfType<MoneyPickupObject>(GameWorld::MoneyPickupFile, &position, 0.0f);
    if (!pickup)
        return nullptr;
    pickup->SetVelocity(velocity);
    pickup->SetAmount(amount < 0 ? 0 : amount);
    if (!world->AddObject(pickup))
    {
        GameWorld::DiscardObject(pickup);
        return nullptr;
    }
    return pickup;
}
