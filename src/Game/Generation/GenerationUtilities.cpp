#include "Game/Generation/GenerationUtilities.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/Building/PlaceObjectItem.h"
#include "Game/World/GameWorld.h"

PlaceableObject* PlaceObjectThroughItem(GameWorld* world, const Vector3& position, const Vector2& normal,
                                        const std::wstring& itemName, bool generated, BlockGridObject* grid)
{
    if (!world || !grid)
        return nullptr;
    PlaceObjectItem* item = PlaceObjectItem::CreateItemOfName(world, itemName);
    if (!item)
        return nullptr;
    PlaceableObject* placeable = item->CreatePlaceable(world, normal.x >= 0.0f);
    delete item;
    if (!placeable)
    {
        LogError(L"Cannot create the object: %s", itemName);
        return nullptr;
    }

    Vector3 at = position;
    if (normal.y < 0.0f)
        at.y -= static_cast<float>(placeable->GetNumCellsY() - 1);
    if (normal.x < 0.0f)
        at.x -= static_cast<float>(placeable->GetNumCellsX() - 1);

    IntVector2 coords;
    bool needsResize = false;
    if (!PlaceableObject::CanBePlaced(coords, at, normal, placeable, grid, false, false, needsResize))
    {
        GameWorld::DiscardObject(placeable);
        return nullptr;
    }
    placeable->PlaceOnGrid(coords, normal, grid, at.z, needsResize);
    if (placeable->GetGrid() != grid)
    {
        // The grid refused it (no free slot): nothing of it may stay behind.
        GameWorld::DiscardObject(placeable);
        return nullptr;
    }
    placeable->SetGenerated(generated);
    return placeable;
}

int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                          const IntVector2& cell, const Vector2& normal)
{
    if (!grid)
        return -1;
    const Vector3 position = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
    PlaceableObject* placeable = PlaceObjectThroughItem(world, position, normal, itemName, true, grid);
    return placeable ? static_cast<int32_t>(placeable->GetBlockgridIndex()) : -1;
}
