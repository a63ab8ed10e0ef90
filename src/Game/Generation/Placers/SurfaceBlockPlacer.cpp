/*
 * Replaces the upper blocks of island ground with one block type, to a depth taken from a noise
 * profile. Apply scans the grid for top surface cells, has CollectSection follow the ground from
 * each new one, and gives every column of that section its own depth for FillColumn. The visited
 * grid is shared between the scan and CollectSection, so a cell is tested as a start or as a
 * continuation at most once. FillColumn calls GiveSupport wherever the laid blocks end above a gap
 * or at their lowest row.
 */
#include "Game/Generation/Placers/SurfaceBlockPlacer.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Noise/Noise1DGenerator.h"
#include "Game/Generation/Placers/PlacementListReader.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

// The empty type stays in place when the file cannot be opened, and Apply then lays nothing.
SurfaceBlockPlacer::SurfaceBlockPlacer(const std::wstring& file) : m_blockType(ForegroundEmptyType)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenPlacementFile(space, file, globals))
        return;
    m_blockType = StringToBlockType(globals.GetString("blockType", "", true).c_str());
    m_maxBlockDepth = globals.GetInt("maxBlockDepth", 1, true);
    m_groundSectionHeightVariation = globals.GetInt("groundSectionHeightVariation", 2, true);
}

bool SurfaceBlockPlacer::IsTopSurfaceCell(const BlockGridObject& area, int32_t x, int32_t y)
{
    const BlockInstance cell = area.GetBlockInstanceOrEmpty(IntVector2(x, y));
    if (!IsSolidBlockType(cell.GetForegroundType()) || cell.IsForegroundDestroyed())
        return false;
    if (y == area.GetHeight() - 1)
        return true;
    // An empty cell with the island bit is not sky, so cave floors do not count as top surface. A
    // destroyed block above still has its type and also rules the cell out.
    const BlockInstance above = area.GetBlockInstanceOrEmpty(IntVector2(x, y + 1));
    return above.GetForegroundType() == ForegroundEmptyType && !above.IsIsland();
}

bool SurfaceBlockPlacer::GiveSupport(BlockGridObject& area, GameWorld& world, const SharedBlockInfo& type, int32_t x,
                                     int32_t row)
{
    if (type.GetChanceToCrumble() <= 0.0f)
        return false;
    const BlockInstance below = area.GetBlockInstanceOrEmpty(IntVector2(x, row - 1));
    if (IsSolidBlockType(below.GetForegroundType()) && !below.IsForegroundDestroyed())
        return false;
    const SharedBlockInfo* rock = world.GetSharedBlockInfo(IslandRock1Type, false);
    BlockInstance cell(BackgroundEmptyType, IslandRock1Type);
    if (rock)
        cell = rock->MakeBlockInstance(false);
    // Without the island bit, tests such as SurfaceObjectPlacer::IsSurfaceCell would refuse the
    // new rock as ground.
    cell.SetIsland(true);
    area.WriteCellDirectly(IntVector2(x, row), cell);
    return true;
}

void SurfaceBlockPlacer::Apply(BlockGridObject* area, GameWorld* world) const
{
    if (!area || !world)
        return;
    const SharedBlockInfo* info = world->GetSharedBlockInfo(m_blockType, false);
    if (!info)
    {
        LogError(L"Cannot find shared block info: %d", static_cast<int>(m_blockType));
        return;
    }
    // An unknown name gives the empty type, which has a record: laid as a skin it would dig
    // the surface out.
    if (!IsSolidBlockType(m_blockType))
    {
        LogError(L"Surface block type %d is not a solid block type; no surface blocks are placed",
                 static_cast<int>(m_blockType));
        return;
    }
    const int32_t width = area->GetWidth(), height = area->GetHeight();
    if (width <= 0 || height <= 0)
        return;
    Vector<uint8_t> visited(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    Vector<IntVector2> section;
    Vector<float> profile;
    const Noise1DGenerator noise;
    for (int32_t x = 0; x < width; ++x)
    {
        for (int32_t y = 0; y < height; ++y)
        {
            uint8_t& seen = visited[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            if (seen)
                continue;
            seen = 1;
            if (!IsTopSurfaceCell(*area, x, y))
                continue;
            section.clear();
            CollectSection(*area, x, y, visited, section);

            const int32_t count = static_cast<int32_t>(section.size());
            profile.assign(static_cast<size_t>(count), 0.0f);
            // One value per column: a section holds one cell in each of its adjoining columns, so
            // cell.x - leftmost runs from 0 to count - 1.
            noise.Generate(0.0f, static_cast<float>(m_maxBlockDepth), 0, count, profile.data());
            int32_t leftmost = section[0].x;
            for (const IntVector2& cell : section)
                leftmost = std::min(leftmost, cell.x);
            for (const IntVector2& cell : section)
            {
                const float value = profile[static_cast<size_t>(cell.x - leftmost)];
                // Rounds to the nearest whole number, halves upwards: 2.4 gives 2 and 2.5 gives 3.
                // A result of 0 still lays one block, while a negative one becomes -1 and lays
                // none.
                const double depth = std::floor(static_cast<double>(value) + 0.5);
                // The walk stops at the bottom row however deep the profile goes.
                const int32_t rows = depth < 0.0 ? -1 : static_cast<int32_t>(std::min<double>(depth, height));
                FillColumn(*area, *world, *info, cell.x, cell.y, rows);
            }
        }
    }
}

void SurfaceBlockPlacer::CollectSection(const BlockGridObject& area, int32_t x, int32_t y, Vector<uint8_t>& visited,
                                        Vector<IntVector2>& section) const
{
    const int32_t width = area.GetWidth(), height = area.GetHeight();
    // Held in 64 bits so that a very large variation from the file cannot overflow when added to
    // or taken from the reference row.
    const int64_t variation = m_groundSectionHeightVariation;
    section.push_back(IntVector2(x, y));
    for (int32_t direction : {-1, 1})
    {
        int32_t reference = y;
        for (int32_t column = x + direction; column >= 0 && column < width; column += direction)
        {
            // The window is centred on the row found in the previous column and searched from the
            // top, so the highest match wins. With reference 10 and variation 2 it covers rows 12
            // down to 8; a hit at 12 moves the next window to 14 down to 10, which lets a section
            // climb a long slope.
            const int32_t top = static_cast<int32_t>(std::min<int64_t>(height - 1, reference + variation));
            const int32_t bottom = static_cast<int32_t>(std::max<int64_t>(0, reference - variation));
            bool found = false;
            for (int32_t row = top; row >= bottom; --row)
            {
                uint8_t& seen =
                    visited[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
                // A cell already looked at ends the column without a find, and with it the walk in
                // this direction.
                if (seen)
                    break;
                seen = 1;
                if (IsTopSurfaceCell(area, column, row))
                {
                    section.push_back(IntVector2(column, row));
                    reference = row;
                    found = true;
                    break;
                }
            }
            if (!found)
                break;
        }
    }
}

void SurfaceBlockPlacer::FillColumn(BlockGridObject& area, GameWorld& world, const SharedBlockInfo& info, int32_t x,
                                    int32_t y, int32_t depth) const
{
    if (depth < 0)
        return;
    // Both ends are included, so a depth of 3 from row 20 covers the four rows 20 to 17.
    const int32_t last = std::max(0, y - depth);
    int32_t lowest = -1;
    for (int32_t row = y; row >= last; --row)
    {
        const BlockInstance cell = area.GetBlockInstanceOrEmpty(IntVector2(x, row));
        if (!IsOpenCell(cell))
        {
            area.WriteCellDirectly(IntVector2(x, row), info.MakeBlockInstance(true));
            lowest = row;
        }
        else if (lowest >= 0)
        {
            // Open cells are left as they are and the walk goes on below them. The block above the
            // gap has to be supported now, because the next block laid overwrites lowest. With row
            // 18 open in a walk from 20 to 16, row 19 is checked here and row 16 after the loop.
            GiveSupport(area, world, info, x, lowest);
        }
    }
    if (lowest >= 0)
        GiveSupport(area, world, info, x, lowest);
}
