#pragma once
// The placeables standing on a block grid: the slot list, where a placeable's slot is its
// index on the grid and null entries are free slots, and for every cell the slot of the
// placeable covering it (-1 for none), row by row like the cells. A placeable's mass and
// buoyancy are part of the grid's sums while it holds a slot.

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>

class BlockGridObject;
class Frustum;
class GameWorld;
class PlaceableObject;
class RenderQueue;

class BlockGridPlaceables
{
public:
    explicit BlockGridPlaceables(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridPlaceables(const BlockGridPlaceables&) = delete;
    BlockGridPlaceables& operator=(const BlockGridPlaceables&) = delete;

    // index -1: the first free slot, else a new one; an explicit index (reloading) grows
    // the list to it, and a placeable it replaces leaves the sums. The placeable's mass
    // joins the sums and the body's mass follows. A full list is refused: "Too many
    // placeables placed on block grid." and BlockGridObject::NoPlaceableSlot.
    uint16_t Add(PlaceableObject* placeable, int32_t index);
    // Frees the placeable's slot and takes its mass from the sums.
    void Remove(PlaceableObject* placeable);
    PlaceableObject* Get(int32_t index) const;
    // The placeable whose slot the cell holds; null for -1 or a free slot.
    PlaceableObject* GetAt(const IntVector2& coords) const;
    // An invalid cell reports "Invalid BlockGrid coords: (%d, %d)" and gives -1.
    int32_t GetIndex(const IntVector2& coords) const;
    void SetIndex(const IntVector2& coords, int32_t index);

    // Uninitialises and deletes every placeable and empties the slot list.
    void DeleteAll();
    // Hands every placeable to the world to destroy (when there is a world) and empties
    // the slot list.
    void DestroyAll(GameWorld* world);
    // Each frame: every placeable updates (the list may change meanwhile) and is queued
    // for drawing.
    void UpdateAll(float dt);
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue);
    // After the grid grew by ExpandToInclude: every placeable's bottom-left cell moves by
    // the shift the grid returned.
    void ShiftAll(const IntVector2& shift);
    // After a load: every placeable goes back on the grid and finishes its own load.
    void RestoreAllOnGrid();
    // What the placeables add to the mass and buoyancy sums.
    void AddMasses(double& mass, double& buoyancy) const;

    Vector<PlaceableObject*>& GetSlots() { return m_slots; }
    const Vector<PlaceableObject*>& GetSlots() const { return m_slots; }
    Vector<int32_t>& GetCellSlots() { return m_cellSlots; }
    const Vector<int32_t>& GetCellSlots() const { return m_cellSlots; }

private:
    BlockGridObject& m_grid;
    Vector<PlaceableObject*> m_slots;
    Vector<int32_t> m_cellSlots;
};
