/*
 * Records where a placeable stands and later checks that record against the world. The world is
 * asked about the grid first, and only a living grid has its slots read.
 */
#include "Game/GameObject/Placeable/PlaceableHandle.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"

PlaceableHandle PlaceableHandle::Of(PlaceableObject* placeable)
{
    PlaceableHandle handle;
    if (!placeable || !placeable->GetGrid() || placeable->GetBlockgridIndex() < 0)
        return handle;
    handle.grid = placeable->GetGrid();
    handle.gridId = handle.grid->GetId();
    handle.index = placeable->GetBlockgridIndex();
    handle.placeable = placeable;
    return handle;
}

bool PlaceableHandle::IsValid(const GameWorld* world) const
{
    if (!world || !grid || !placeable || index < 0)
        return false;
    if (!world->IsObjectAlive(gridId, grid))
        return false;
    // The stored placeable is only compared, never followed, so it may already be gone.
    return grid->GetPlaceableSlots().Get(index) == placeable;
}
