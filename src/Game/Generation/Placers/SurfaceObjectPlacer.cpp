#include "Game/Generation/Placers/SurfaceObjectPlacer.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Placers/FlatPlacementSection.h"
#include "Game/Generation/Placers/ObjectPlacementInfo.h"

#include <limits>

namespace
{
constexpr float Unlimited = std::numeric_limits<float>::max();

// One cell edge more than the clearance, which stays unlimited once it is.
float OneMore(float clearance)
{
    return clearance == Unlimited ? Unlimited : clearance + 1.0f;
}
} // namespace

SurfaceObjectPlacer::SurfaceObjectPlacer(float direction) : m_direction(direction)
{
}

SurfaceObjectPlacer::~SurfaceObjectPlacer()
{
    DeleteSections();
}

void SurfaceObjectPlacer::DeleteSections()
{
    for (FlatPlacementSection* section : m_sections)
        delete section;
    m_sections.clear();
}

bool SurfaceObjectPlacer::IsSurfaceCell(BlockInstance cell)
{
    return IsSolidBlockType(cell.GetForegroundType()) && !cell.IsForegroundDestroyed() && cell.IsIsland() &&
           !cell.IsRuin() && !cell.IsConstructed() && cell.GetForegroundType() >= GeneratedType;
}

bool SurfaceObjectPlacer::IsSkyCell(BlockInstance cell)
{
    return cell.GetForegroundType() == ForegroundEmptyType && !cell.IsIsland();
}

bool SurfaceObjectPlacer::IsNonSolidOutsideCell(BlockInstance cell)
{
    return !IsSolidBlockType(cell.GetForegroundType()) && !cell.IsIsland();
}

bool SurfaceObjectPlacer::IsCaveCell(BlockInstance cell)
{
    return cell.GetForegroundType() == ForegroundEmptyType && cell.IsIsland() && !cell.IsRuin() &&
           !cell.IsConstructed();
}

float SurfaceObjectPlacer::MeasureClearance(const BlockGridObject& area, int32_t x, int32_t y, int32_t direction,
                                            CellTest openTest)
{
    if (direction != 1 && direction != -1)
    {
        ASSERT(false, L"Invalid check direction");
        return 0.0f;
    }
    const int32_t height = area.GetHeight();
    float clearance = 0.0f;
    while (y > 0 && y < height - 1)
    {
        y += direction;
        if (!openTest(area.GetBlockInstanceOrEmpty(IntVector2(x, y))))
            return clearance;
        clearance += 1.0f;
    }
    return Unlimited;
}

size_t SurfaceObjectPlacer::CountSpots() const
{
    size_t spots = 0;
    for (const FlatPlacementSection* section : m_sections)
        spots += section->GetSpotCount();
    return spots;
}

void SurfaceObjectPlacer::FindSections(const BlockGridObject& area, float direction, CellTest surfaceTest,
                                       CellTest openTest)
{
    DeleteSections();
    m_direction = direction;
    if (direction != 1.0f && direction != -1.0f)
    {
        ASSERT(false, L"Invalid check direction");
        return;
    }
    const int32_t width = area.GetWidth(), height = area.GetHeight();
    if (width <= 0 || height <= 0 || !surfaceTest || !openTest)
        return;
    const size_t cellCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    const BlockInstance* cells = area.GetCellData();
    const auto index = [width](int32_t x, int32_t y) {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    };

    // The clearance of every cell, one pass a column against the walk: the walk from y
    // goes on from its next cell with one cell edge more, so each cell takes its value
    // from its neighbour on the far side.
    Vector<float> clearance(cellCount, Unlimited);
    const int32_t step = direction > 0.0f ? 1 : -1;
    for (int32_t x = 0; x < width; ++x)
    {
        for (int32_t i = 1; i < height - 1; ++i)
        {
            const int32_t y = step > 0 ? height - 1 - i : i;
            const int32_t next = y + step;
            float value;
            if (!openTest(cells[index(x, next)]))
                value = 0.0f;
            else if (next == 0 || next == height - 1)
                value = Unlimited;
            else
                value = OneMore(clearance[index(x, next)]);
            clearance[index(x, y)] = value;
        }
    }

    Vector<uint8_t> visited(cellCount, 0);
    const auto takes = [&](int32_t x, int32_t y) {
        const size_t at = index(x, y);
        return !visited[at] && surfaceTest(cells[at]) && cells[at].IsIsland() && clearance[at] > 0.0f;
    };
    const Vector3 corner = area.GetWorldBounds().min;
    const auto spotAt = [&](int32_t x, int32_t y) {
        PlacementSpot spot;
        spot.position = Vector3(corner.x + static_cast<float>(x) + 0.5f, corner.y + static_cast<float>(y) + 0.5f, 0.0f);
        spot.cellEdge = 1.0f;
        spot.cell = cells[index(x, y)];
        spot.clearance = clearance[index(x, y)];
        return spot;
    };
    for (int32_t x = 0; x < width; ++x)
    {
        for (int32_t y = 0; y < height; ++y)
        {
            const size_t at = index(x, y);
            if (visited[at] || !surfaceTest(cells[at]) || !(clearance[at] > 0.0f))
                continue;
            FlatPlacementSection* section = ENGINE_NEW FlatPlacementSection();
            if (!section)
                return;
            section->AddSpot(spotAt(x, y));
            visited[at] = 1;
            for (int32_t left = x - 1; left >= 0 && takes(left, y); --left)
            {
                section->AddSpot(spotAt(left, y));
                visited[index(left, y)] = 1;
            }
            for (int32_t right = x + 1; right < width && takes(right, y); ++right)
            {
                section->AddSpot(spotAt(right, y));
                visited[index(right, y)] = 1;
            }
            m_sections.push_back(section);
        }
    }
    ShuffleVector(m_sections);
}

bool SurfaceObjectPlacer::PlaceIntoSections(GameWorld* world, const ObjectPlacementInfo& info)
{
    for (size_t i = 0; i < m_sections.size(); ++i)
    {
        FlatPlacementSection* split = nullptr;
        switch (m_sections[i]->PlaceObject(info, world, m_direction, split))
        {
        case FlatPlacementSection::NothingPlaced:
            continue;
        case FlatPlacementSection::Shrunk:
            return true;
        case FlatPlacementSection::Split:
            m_sections.push_back(split);
            return true;
        case FlatPlacementSection::Emptied:
            delete m_sections[i];
            m_sections[i] = m_sections.back();
            m_sections.pop_back();
            return true;
        }
    }
    return false;
}
