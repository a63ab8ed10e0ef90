#include "Game/Generation/Placers/SurfaceObjectPlacer.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Placers/FlatPlacementSection.h"
#include "Game/Generation/Placers/ObjectPlacementInfo.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr float Unlimited = std::numeric_limits<float>::max();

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
    const BlockInstance* cells = area.GetCellData();
    const auto row = [cells, width](int32_t y) { return cells + static_cast<size_t>(y) * static_cast<size_t>(width); };
    const Vector3 corner = area.GetWorldBounds().min;

    // The rows are taken from the far side of the direction towards the near one, so that
    // the clearances of a row follow from the row before: the walk from (x, y) goes on from
    // its next cell (x, y + step) with one cell edge more, or stops there when that cell is
    // not open. The first and the last row are unlimited, as the walk makes them.
    //
    // A section is a run of cells along one row: a surface cell with room starts it, and
    // the cells to its right that pass too (and are island cells) extend it. Searching
    // column by column, as the sections' order is defined, would meet each run at its
    // leftmost cell: the runs are found row by row here and then put in that order.
    const int32_t step = direction > 0.0f ? 1 : -1;
    Vector<float> clearance(static_cast<size_t>(width), Unlimited);
    struct Found
    {
        int32_t x;
        int32_t y;
        FlatPlacementSection* section;
    };
    Vector<Found> found;
    bool failed = false;
    for (int32_t i = 0; i < height && !failed; ++i)
    {
        const int32_t y = step > 0 ? height - 1 - i : i;
        if (y == 0 || y == height - 1)
        {
            std::fill(clearance.begin(), clearance.end(), Unlimited);
        }
        else
        {
            const int32_t next = y + step;
            const BlockInstance* nextRow = row(next);
            const bool edge = next == 0 || next == height - 1;
            float* values = clearance.data();
            // One cell edge more stays unlimited: the largest float plus one rounds to itself.
            for (int32_t x = 0; x < width; ++x)
                values[x] = openTest(nextRow[x]) ? (edge ? Unlimited : values[x] + 1.0f) : 0.0f;
        }

        const BlockInstance* cellsOfRow = row(y);
        const auto spotAt = [&](int32_t x) {
            PlacementSpot spot;
            spot.position =
                Vector3(corner.x + static_cast<float>(x) + 0.5f, corner.y + static_cast<float>(y) + 0.5f, 0.0f);
            spot.cellEdge = 1.0f;
            spot.cell = cellsOfRow[x];
            spot.clearance = clearance[static_cast<size_t>(x)];
            return spot;
        };
        int32_t x = 0;
        while (x < width)
        {
            if (!(clearance[static_cast<size_t>(x)] > 0.0f) || !surfaceTest(cellsOfRow[x]))
            {
                ++x;
                continue;
            }
            FlatPlacementSection* section = ENGINE_NEW FlatPlacementSection();
            if (!section)
            {
                failed = true;
                break;
            }
            found.push_back(Found{x, y, section});
            section->AddSpot(spotAt(x));
            for (++x; x < width; ++x)
            {
                const BlockInstance cell = cellsOfRow[x];
                if (!(clearance[static_cast<size_t>(x)] > 0.0f) || !cell.IsIsland() || !surfaceTest(cell))
                    break;
                section->AddSpot(spotAt(x));
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    m_sections.reserve(found.size());
    for (const Found& entry : found)
        m_sections.push_back(entry.section);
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
