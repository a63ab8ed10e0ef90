#include "Game/GameObject/Island/BuildingManager.h"

#include "Game/GameObject/Island/Building.h"
#include "Game/GameObject/Island/WorldArea.h"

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
    (void)cell;
    if (value.IsRuin())
        return true;
    if (value.IsEmptyEmpty() || value.GetForegroundType() >= 64)
        return false;
    // The cells of a placeable count as long as placeables have no flag that leaves them
    // out of buildings.
    return true;
}

void BuildingManager::DropBuilding(size_t i)
{
    Building* building = m_buildings[i];
    m_buildings[i] = m_buildings.back();
    m_buildings.pop_back();
    m_pendingDelete.push_back(building);
}

void BuildingManager::AddCell(const IntVector2& cell, BlockInstance value)
{
    if (!IsBuildingCell(value, cell))
    {
        RemoveCellFromBuildings(cell);
        return;
    }
    Building* target = nullptr;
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
        target->Absorb(*building);
        DropBuilding(i);
    }
    if (!target && !held)
    {
        Building* building = ENGINE_NEW Building(cell, m_owner);
        if (building)
            m_buildings.push_back(building);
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
        building->RemoveCell(cell, m_buildings);
        if (building->GetCellCount() < 1)
            DropBuilding(i);
        else
            ++i;
    }
}

void BuildingManager::Update(float dt)
{
    (void)dt;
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
    const int32_t width = m_owner->GetWidth(), height = m_owner->GetHeight();
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const IntVector2 cell(x, y);
            const BlockInstance value = m_owner->GetBlockInstance(cell);
            if (IsBuildingCell(value, cell))
                AddCell(cell, value);
        }
    }
}

Building* BuildingManager::FindBuildingNextTo(const IntVector2& cell) const
{
    for (Building* building : m_buildings)
        if (building->IsAdjacent(cell))
            return building;
    return nullptr;
}
