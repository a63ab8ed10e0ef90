/*
 * Owns a world's item factory and turns items, names and amounts into objects of that world. The
 * two overrides that make pickups forward to static functions, which need no instance and work in
 * the same order: create the object, set its contents, add it to the world, and discard it if
 * adding fails. Questions about an item name are answered from the catalogue's definitions, with a
 * cast where the answer depends on the definition's class. Requests for placeables go on to
 * PlaceObjectItem and the generation code.
 */
#include "Game/Items/ItemPickupFactory.h"

#include "Game/Items/CreateInfos/ArtilleryShipItemCreateInfo.h"
#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"
#include "Game/Items/CreateInfos/ScaffoldingItemCreateInfo.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"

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

#include <algorithm>

ItemPickupFactory::ItemPickupFactory()
{
    m_itemFactory = ENGINE_NEW ItemFactory();
}

ItemPickupFactory::~ItemPickupFactory()
{
    delete m_itemFactory;
    m_itemFactory = nullptr;
}

// The caller's list is replaced, not extended, and a name noted by both factories appears once.
// Taking also empties the factories' own lists, so the names are delivered a single time.
void ItemPickupFactory::TakeItemsLeftOut(Vector<std::wstring>& names)
{
    names.clear();
    ItemFactory* factories[] = {m_itemFactory, ItemFactory::GetMain()};
    for (size_t i = 0; i < 2; ++i)
    {
        // The main world's factory is usually this one: taken once.
        if (!factories[i] || (i == 1 && factories[1] == factories[0]))
            continue;
        for (const std::wstring& name : factories[i]->TakeItemsLeftOut())
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    }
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
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which would call itself without end.
    return ::PlaceObjectAtCell(world, grid, itemName, cell, normal);
}

// The caller's info is written only when the result is PlaceableSetupFound. The other two results
// tell a name the catalogue lacks from an item whose definition has no placeable record of the
// expected class.
WorldItems::PlaceableSetupLookup ItemPickupFactory::FindPlaceableSetup(const std::wstring& itemName,
                                                                      SharedPlaceableInfo& info) const
{
    if (!m_itemFactory)
        return PlaceableSetupNoItem;
    // The map is searched directly because GetInventorySetupInfo would log an unknown name, which
    // is an ordinary answer here.
    const Map<std::wstring, ItemCreateInfo*>& infos = m_itemFactory->GetCreateInfos();
    Map<std::wstring, ItemCreateInfo*>::const_iterator found = infos.find(itemName);
    if (found == infos.end() || !found->second)
        return PlaceableSetupNoItem;
    // This name is settled before the general casts: it accepts the scaffolding class alone and
    // never falls through to the other two.
    if (itemName == L"ShipScaffolding")
    {
        const ScaffoldingItemCreateInfo* scaffolding = dynamic_cast<const ScaffoldingItemCreateInfo*>(found->second);
        if (!scaffolding)
            return PlaceableSetupWrongClass;
        info = scaffolding->GetPlaceableInfo();
        return PlaceableSetupFound;
    }
    if (const PlaceObjectItemCreateInfo* place = dynamic_cast<const PlaceObjectItemCreateInfo*>(found->second))
    {
        info = place->GetPlaceableInfo();
        return PlaceableSetupFound;
    }
    if (const ArtilleryShipItemCreateInfo* artillery = dynamic_cast<const ArtilleryShipItemCreateInfo*>(found->second))
    {
        info = artillery->GetPlaceableInfo();
        return PlaceableSetupFound;
    }
    return PlaceableSetupWrongClass;
}

bool ItemPickupFactory::GetItemDisplayName(const std::wstring& itemName, std::wstring& displayName) const
{
    if (!m_itemFactory)
        return false;
    const Map<std::wstring, ItemCreateInfo*>& infos = m_itemFactory->GetCreateInfos();
    Map<std::wstring, ItemCreateInfo*>::const_iterator found = infos.find(itemName);
    if (found == infos.end() || !found->second)
        return false;
    // An unknown item leaves displayName as it was, but an item without display text sets it to
    // empty and still returns false.
    displayName = found->second->GetSetupInfo().itemDisplayName;
    return !displayName.empty();
}

Vector4 ItemPickupFactory::GetEquipColour(int32_t colour) const
{
    return GetEquipColourValue(colour, GetCustomEquipColour());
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
        // The item became this function's property with the call, so each early exit before
        // SetItem has to delete it.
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
    // The object is created but not yet part of the world; that takes the AddObject call below.
    ItemPickupObject* pickup = world->CreateObjectOfType<ItemPickupObject>(file, &position, 0.0f);
    if (!pickup)
    {
        delete item;
        return nullptr;
    }
    pickup->SetVelocity(velocity);
    // From here on the pickup holds the item, so the failure path below discards the pickup alone;
    // deleting the item there too would free it twice. Velocity and item are set before AddObject
    // so that the world receives a complete pickup.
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
    // An amount of -5 is stored as 0 and 25 stays 25; a pickup is made in both cases.
    pickup->SetAmount(amount < 0 ? 0 : amount);
    if (!world->AddObject(pickup))
    {
        // A pickup the world did not accept is still this function's to dispose of.
        GameWorld::DiscardObject(pickup);
        return nullptr;
    }
    return pickup;
}
