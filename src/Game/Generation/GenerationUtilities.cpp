#include "Game/Generation/GenerationUtilities.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/PlaceObjectItem.h"
#include "Game/World/GameWorld.h"

namespace
{
float SquaredDistance(const IntVector2& cell, const Ring& ring)
{
    const float dx = static_cast<float>(cell.x) - ring.centre.x;
    const float dy = static_cast<float>(cell.y) - ring.centre.y;
    return dx * dx + dy * dy;
}
} // namespace

bool IsPointInCircle(const IntVector2& cell, const Ring& circle)
{
    return SquaredDistance(cell, circle) <= circle.radius * circle.radius;
}

bool IsPointInRing(const IntVector2& cell, const Ring& ring)
{
    const float squared = SquaredDistance(cell, ring);
    const float inner = ring.radius - ring.thickness;
    return squared <= ring.radius * ring.radius && squared >= inner * inner;
}

void WriteRing(OutputArchive& archive, const Ring& ring)
{
    archive.WriteVector2(ring.centre);
    archive.WriteFloat(ring.radius);
    archive.WriteFloat(ring.thickness);
}

void ReadRing(InputArchive& archive, Ring& ring)
{
    archive.ReadVector2(ring.centre);
    ring.radius = archive.ReadFloat();
    ring.thickness = archive.ReadFloat();
}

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
