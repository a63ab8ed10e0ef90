#pragma once
// Names one placeable of a block grid in a way that survives the grid or the placeable
// going away: the grid's object id and pointer, the placeable's slot in the grid's list and
// the placeable. Check IsValid before following either pointer.
//
//   PlaceableHandle panel = PlaceableHandle::Of(controlPanel);
//   if (panel.IsValid(world)) panel.placeable->StopInteraction();

#include "Game/World/GameObjectId.h"

#include <cstdint>

class BlockGridObject;
class GameWorld;
class PlaceableObject;

struct PlaceableHandle
{
    int32_t gridId = -1;
    BlockGridObject* grid = nullptr;
    int16_t index = -1;
    PlaceableObject* placeable = nullptr;

    // The handle of a placeable standing on a grid; the empty handle otherwise.
    static PlaceableHandle Of(PlaceableObject* placeable);

    // The grid is still alive in the world and its list still holds the same placeable at
    // the index.
    bool IsValid(const GameWorld* world) const;
    bool IsEmpty() const { return gridId == -1 && index == -1; }
    void Reset() { *this = PlaceableHandle(); }
};
