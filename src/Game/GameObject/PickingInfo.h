#pragma once
// What the picking pass reports under the cursor: the object, the placeable of a grid
// (its slot) and the grid cell. Every field is -1 when nothing was picked. Placeables
// hand the address of their record to their sprites, which the picking pass reads back.

#include <cstdint>

struct PickingInfo
{
    int32_t objectId = -1;
    int16_t placeableIndex = -1;
    int32_t cellX = -1;
    int32_t cellY = -1;

    bool IsEmpty() const { return objectId < 0; }
    void Clear() { *this = PickingInfo(); }
};
