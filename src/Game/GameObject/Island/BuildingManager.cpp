/*
 * Groups the built cells of a world area into connected buildings and keeps that grouping up to
 * date as cells are written. AddCell extends, merges or creates buildings, and passes a value that
 * forms no building to RemoveCellFromBuildings, which may split one. RebuildBuildings makes the
 * grouping anew in one sweep over the area. A building that is merged away or emptied leaves the
 * list through DropBuilding but stays allocated until the end of the next Update (or the
 * destructor), so a pointer held during a walk remains valid.
 */
#include "Game/GameObject/Island/BuildingManager.h"

#include "Game/GameObject/Island/Building.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <algorithm>

// The two lists never share an entry, because DropBuilding takes a building out of the first
// before queuing it in the second, so nothing is deleted twice.
BuildingManager::~BuildingManager()
{
    for (Building* building : m_buildings)
        delete building;
    for (Building* building : m_pendingDelete)
        delete building;
}

void BuildingManager::ClearAll()
{
    for (Building* building : m_buildings)
        building->Clear();
}

bool BuildingManager::IsBuildingCell(BlockInstance value, const IntVector2& cell) const
{
    // Ruins skip this test, so their foreground type cannot exclude them. Below, a placeable cell
    // without an owner, a valid slot index or an object in the slot counts as built, since there
    // is no object to ask.
    if (!value.IsRuin() && (value.IsEmptyEmpty() || value.GetForegroundType() >= 64))
        return false;
    // A placeable's cells count unless its object file leaves it out of buildings.
    if (!value.IsPlaceableOrReservedCell() || !m_owner || !m_owner->IsValidCellCoords(cell))
        return true;
    const int32_t index = m_owner->GetPlaceableSlots().GetIndex(cell);
    const Vector<PlaceableObject*>& placeables = m_owner->GetPlaceableSlots().GetSlots();
    if (index < 0 || static_cast<size_t>(index) >= placeables.size() || !placeables[static_cast<size_t>(index)])
        return true;
    return placeables[static_cast<size_t>(index)]->IsBuildingObject();
}

// A caller walking the list must look at entry i again instead of advancing, because the former
// last entry now sits there unvisited.
void BuildingManager::DropBuilding(size_t i)
{
    Building* building = m_buildings[i];
    m_buildings[i] = m_buildings.back();
    m_buildings.pop_back();
    m_pendingDelete.push_back(building);
}

void BuildingManager::AddCell(const IntVector2& cell, BlockInstance value)
{
    for (Building* building : m_buildings)
        building->NoteCellChanged(cell);
    if (!IsBuildingCell(value, cell))
    {
        RemoveCellFromBuildings(cell);
        return;
    }
    Building* target = nullptr;
    // A building of one cell is not adjacent to that cell, so rewriting its only block finds no
    // target; held then stops a second building from being made over the same cell.
    bool held = false;
    size_t i = 0;
    while (i < m_buildings.size())
    {
        Building* building = m_buildings[i];
        if (building->ContainsAreaCell(cell))
            held = true;
        if (!building->IsAdjacent(cell))
        {
            ++i;
            continue;
        }
        if (!target)
        {
            building->AddBlockCell(cell, value);
            target = building;
            ++i;
            continue;
        }
        // The first neighbour found keeps its place and swallows each later one. With A, B and C
        // in the list and only A and C touching the cell, A takes the cell, absorbs C, and the
        // list ends as A, B.
        target->Absorb(*building);
        DropBuilding(i);
    }
    if (!target && !held)
    {
        Building* building = ENGINE_NEW Building(cell, m_owner);
        if (building)
        {
            building->SetSkipsFruitlessScans(m_skipFruitlessScans);
            m_buildings.push_back(building);
        }
    }
}

void BuildingManager::RemoveCellFromBuildings(const IntVector2& cell)
{
    size_t i = 0;
    while (i < m_buildings.size())
    {
        Building* building = m_buildings[i];
        if (!building->ContainsAreaCell(cell))
        {
            ++i;
            continue;
        }
        // RemoveCell appends the split-off pieces to this same list, so the old size marks where
        // they begin and which buildings still need the scan setting.
        const size_t before = m_buildings.size();
        building->RemoveCell(cell, m_buildings);
        for (size_t piece = before; piece < m_buildings.size(); ++piece)
            m_buildings[piece]->SetSkipsFruitlessScans(m_skipFruitlessScans);
        if (building->GetCellCount() < 1)
            DropBuilding(i);
        else
            ++i;
    }
}

void BuildingManager::Update(float dt)
{
    // Pruning writes cells: pieces appended meanwhile are visited in this walk.
    for (size_t i = 0; i < m_buildings.size(); ++i)
    {
        Building* building = m_buildings[i];
        if (PlaceableCluster* cluster = building->GetCluster())
            cluster->Update(dt);
        // If the network update changed the list, entry i may be gone or be another building;
        // pruning runs only when it is still the one just updated.
        if (i < m_buildings.size() && m_buildings[i] == building)
            building->PruneGirders();
    }
    for (Building* building : m_pendingDelete)
        delete building;
    m_pendingDelete.clear();
}

void BuildingManager::RebuildBuildings()
{
    for (Building* building : m_buildings)
    {
        building->Clear();
        delete building;
    }
    m_buildings.clear();
    if (!m_owner)
        return;
    // The cells go in row by row from the bottom, as AddCell would take them one by one;
    // but since only cells below and to the left are in buildings yet, a cell can touch
    // only the buildings holding its left and lower neighbours, so those two are looked
    // up by cell instead of walking every building. Fresh buildings have scanned nothing,
    // so no scan state needs resetting either.
    const int32_t width = m_owner->GetWidth(), height = m_owner->GetHeight();
    // below names the building of each cell in the row underneath, row the same for the current
    // row. Entries of row from x on are left over from an earlier row and are overwritten before
    // they are read.
    Vector<Building*> below(static_cast<size_t>(std::max(width, 0)), nullptr);
    Vector<Building*> row(below.size(), nullptr);
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const IntVector2 cell(x, y);
            const BlockInstance value = m_owner->GetBlockInstance(cell);
            if (!IsBuildingCell(value, cell))
            {
                row[static_cast<size_t>(x)] = nullptr;
                continue;
            }
            Building* left = x > 0 ? row[static_cast<size_t>(x - 1)] : nullptr;
            Building* under = below[static_cast<size_t>(x)];
            // A building whose store could not grow may not have taken its cell, so the remembered
            // one is used only if it really holds the neighbour.
            if (left && !left->ContainsAreaCell(cell - IntVector2(1, 0)))
                left = nullptr;
            if (under && !under->ContainsAreaCell(cell - IntVector2(0, 1)))
                under = nullptr;
            Building* target = left ? left : under;
            if (left && under && left != under)
            {
                // The earlier of the two in the list takes the cell and absorbs the other.
                const auto leftAt = std::find(m_buildings.begin(), m_buildings.end(), left);
                const auto underAt = std::find(m_buildings.begin(), m_buildings.end(), under);
                target = leftAt < underAt ? left : under;
                Building* other = target == left ? under : left;
                const size_t otherAt = static_cast<size_t>((target == left ? underAt : leftAt) - m_buildings.begin());
                target->AddBlockCell(cell, value);
                target->Absorb(*other);
                DropBuilding(otherAt);
                // Both arrays may still name the absorbed building, which is now queued for
                // deletion, so those entries are redirected. For a U shape, cells 0 and 2 of the
                // bottom row start two buildings; in the next row cell 1 joins the left one, and
                // cell 2 finds different buildings to its left and below and merges them.
                std::replace(below.begin(), below.end(), other, target);
                std::replace(row.begin(), row.begin() + x, other, target);
            }
            else if (target)
            {
                target->AddBlockCell(cell, value);
            }
            else
            {
                target = ENGINE_NEW Building(cell, m_owner);
                if (target)
                {
                    target->SetSkipsFruitlessScans(m_skipFruitlessScans);
                    m_buildings.push_back(target);
                }
            }
            row[static_cast<size_t>(x)] = target;
        }
        below.swap(row);
    }
    // The cells came one by one and the stores grew ahead of them: give the room back.
    for (Building* building : m_buildings)
        building->TrimStorage();
}

void BuildingManager::SetSkipsFruitlessScans(bool skip)
{
    // Kept here as well as passed on, because buildings made or split off later take their setting
    // from it.
    m_skipFruitlessScans = skip;
    for (Building* building : m_buildings)
        building->SetSkipsFruitlessScans(skip);
}

Building* BuildingManager::FindBuildingNextTo(const IntVector2& cell) const
{
    for (Building* building : m_buildings)
        if (building->IsAdjacent(cell))
            return building;
    return nullptr;
}
