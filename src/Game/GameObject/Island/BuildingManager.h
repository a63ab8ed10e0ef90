#pragma once
// Keeps the buildings of one world area up to date as its cells change: the area reports
// every cell write (AddCell, with the new value, before the cell changes) while its
// buildings are enabled. A new building cell joins the building it touches, a cell that
// bridges buildings merges them, and removing a cell splits its building into the pieces
// that are no longer connected. Buildings are never saved: RebuildBuildings makes them
// again from the cells after every load and generation.
//
// Island rock never forms buildings; ruins always do.

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"

class Building;
class WorldArea;

// The blocks a placeable may rest on or hang from: solid blocks (not the solid placeable
// cell, not iron spikes), the non-solid construction cell, platforms and supports.
bool CanAttachPlaceableToBlockType(uint8_t type);

class BuildingManager
{
public:
    explicit BuildingManager(WorldArea* owner) : m_owner(owner) {}
    // Deletes every building, also those waiting for deletion.
    virtual ~BuildingManager();
    // Clears every building's links (the buildings stay).
    virtual void ClearAll();

    // The cell is about to take value v (the area still holds the old value).
    void AddCell(const IntVector2& cell, BlockInstance value);
    void RemoveCellFromBuildings(const IntVector2& cell);
    bool IsBuildingCell(BlockInstance value, const IntVector2& cell) const;
    // Every building's network update and girder pruning, then deletes the buildings that
    // left the list since the last update.
    void Update(float dt);
    // Every building made again from the area's cells.
    void RebuildBuildings();
    // The first building with a member left of, right of, below or above the cell.
    Building* FindBuildingNextTo(const IntVector2& cell) const;

    // Off: the buildings scan for girders every frame even when nothing changed since a
    // scan that removed nothing (the removals are the same either way).
    void SetSkipsFruitlessScans(bool skip);

    WorldArea* GetOwner() const { return m_owner; }
    const Vector<Building*>& GetBuildings() const { return m_buildings; }
    const Vector<Building*>& GetPendingDelete() const { return m_pendingDelete; }

private:
    BuildingManager(const BuildingManager&) = delete;
    BuildingManager& operator=(const BuildingManager&) = delete;

    // Takes entry i out of the list (the last one moves into its place) and queues it.
    void DropBuilding(size_t i);

    WorldArea* m_owner;
    Vector<Building*> m_buildings;
    Vector<Building*> m_pendingDelete;
    bool m_skipFruitlessScans = true;
};
