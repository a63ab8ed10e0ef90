#pragma once
// Fixture grids for the dungeon tests: a bare grid of empty cells with rectangles of
// island rock, the cell types of a rectangle, and a layout split from a root box.

#include "../../GameObject/Island/GridTestSupport.h"

#include "Core/Math/Random.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

#include <string>

class DungeonGridTest : public GridWorldTest
{
protected:
    // Island rock (with the island mark) over [x0, x1) x [y0, y1).
    void FillIsland(BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t y = y0; y < y1; ++y)
            {
                BlockInstance cell(static_cast<uint32_t>(IslandRock1Type) |
                                   (static_cast<uint32_t>(BackgroundEmptyType) << BlockInstance::BackgroundShift));
                cell.SetIsland(true);
                grid->SetBlockInstance(IntVector2(x, y), cell, false);
            }
    }

    static uint8_t Foreground(const BlockGridObject* grid, int32_t x, int32_t y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetForegroundType();
    }
    static uint8_t Background(const BlockGridObject* grid, int32_t x, int32_t y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetBackgroundType();
    }
    // Whether every cell of the rectangle has the foreground (and, unless 0, background).
    static bool RectIs(const BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t fg,
                       uint8_t bg = 0)
    {
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t y = y0; y < y1; ++y)
                if (Foreground(grid, x, y) != fg || (bg && Background(grid, x, y) != bg))
                    return false;
        return true;
    }

    // The root over the box, its perimeter and its leaves.
    static void SplitLayout(const DungeonGenerationSettings& settings, DungeonLayout& layout, int32_t x0, int32_t y0,
                            int32_t x1, int32_t y1)
    {
        GenerationRegion* root = new GenerationRegion(&settings, IntVector2(x0, y0), IntVector2(x1, y1));
        root->AddPerimeterWalls(layout.connections);
        if (CollectLeafRegions(root, layout.leaves, layout.connections, GenerationRegion::MaxSplitDepth))
            delete root;
    }

    bool LogHas(const std::string& part) const { return ReadErrorLog().find(part) != std::string::npos; }
};
