#include "Game/Items/Building/PlaceObjectItem.h"

#include "Core/Assert.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"

PlaceObjectItem::PlaceObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                 const std::wstring& objectFile)
    : UsableItem(name, setupInfo, ItemType_Usable), m_objectFile(objectFile)
{
    SetInventoryFilter(4);
}

PlaceableObject* PlaceObjectItem::CreatePlaceable(GameWorld* world, bool rightFacing)
{
    (void)rightFacing;
    return CreatePlaceableFromFile(world, m_objectFile);
}

PlaceableObject* PlaceObjectItem::CreatePlaceableFromFile(GameWorld* world, const std::wstring& objectFile) const
{
    if (!world)
        return nullptr;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    PlaceableObject* placeable = world->CreateObjectOfType<PlaceableObject>(objectFile, &origin, 0.0f);
    if (!placeable)
        return nullptr;
    placeable->SetName(GetName());
    placeable->SetItemName(GetName());
    // The item's record: mass, hit points, armour, colours.
    placeable->ApplyItemSetupInfo();
    return placeable;
}

PlaceObjectItem* PlaceObjectItem::CreateItemOfName(GameWorld* world, const std::wstring& itemName)
{
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    if (!factory)
        return nullptr;
    InventoryItem* item = factory->CreateItem(itemName.c_str(), 1);
    if (!item)
        return nullptr;
    PlaceObjectItem* placeItem = dynamic_cast<PlaceObjectItem*>(item);
    if (!placeItem)
    {
        delete item;
        LogError(L"Object '%s' cannot be placed through a PlaceObjectItem.", itemName);
        return nullptr;
    }
    return placeItem;
}

PlaceableObject* PlaceObjectItem::CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName,
                                                       bool rightFacing)
{
    PlaceObjectItem* item = CreateItemOfName(world, itemName);
    if (!item)
        return nullptr;
    PlaceableObject* placeable = item->CreatePlaceable(world, rightFacing);
    delete item;
    return placeable;
}
