#pragma once
// A world area drawn from rows of text for the placer tests, set as the world's current
// area, with small scenery and placement files written into the test's folder.
//
// Cells, the top row first: '#' island rock, 'r' plain (constructed) stone, '.' sky,
// 'c' an empty island cell (a cave), 'x' a destroyed island rock cell.

#include "../GenerationTestSupport.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/Generation/GenerationUtilities.h"

#include <string>
#include <vector>

class PlacerWorldTest : public GenerationWorldTest
{
protected:
    void SetUp() override
    {
        GenerationWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Pebble.lua", "objectType = \"SceneryObject\"\nname = \"Pebble\"\n");
        WriteText("NotScenery.lua", "objectType = \"Spawnpoint\"\nname = \"NotScenery\"\n");
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        GenerationWorldTest::TearDown();
    }

    // An area of the rows' size (8-cell tiles; the rows are padded with sky up to the
    // tiles' size at the top and the right), current in the world.
    WorldArea* MakeDrawnArea(const std::vector<std::string>& rows)
    {
        const int32_t height = static_cast<int32_t>(rows.size());
        const int32_t width = static_cast<int32_t>(rows[0].size());
        AreaDescriptor descriptor = Descriptor(1);
        descriptor.m_cellsPerTile = 8;
        descriptor.m_worldMaxTilesX = (width + 7) / 8;
        descriptor.m_worldMaxTilesY = (height + 7) / 8;
        descriptor.m_numEmptyBorderTiles = 0;
        WorldArea* area = MakeArea(descriptor);
        if (!area)
            return nullptr;
        gameWorld->SetCurrentArea(area);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                area->WriteCellDirectly(IntVector2(x, y), CellOf(rows[static_cast<size_t>(height - 1 - y)][x]));
        return area;
    }

    BlockInstance CellOf(char c) const
    {
        BlockInstance cell(BlockInstance::EmptyValue);
        switch (c)
        {
        case '#':
        case 'x':
            cell = BlockInstance(BackgroundEmptyType, IslandRock1Type);
            cell.SetIsland(true);
            cell.SetForegroundDestroyed(c == 'x');
            break;
        case 'r':
            cell = BlockInstance(BackgroundEmptyType, StoneBrickType);
            break;
        case 'c':
            cell.SetIsland(true);
            break;
        default:
            break;
        }
        return cell;
    }

    static uint8_t TypeAt(const BlockGridObject& area, int32_t x, int32_t y)
    {
        return area.GetBlockInstance(IntVector2(x, y)).GetForegroundType();
    }

    // The scenery objects of the file in the world's object lists.
    std::vector<GameObject*> ObjectsOf(const std::wstring& file) const
    {
        std::vector<GameObject*> found;
        for (const auto& entry : gameWorld->GetObjects())
            if (entry.second && entry.second->GetObjectFile() == file)
                found.push_back(entry.second);
        return found;
    }

    // One placement entry as the files write it.
    static std::string Entry(const std::string& object, bool placeable, float width, float minHeight,
                             const std::string& extra = "")
    {
        return "{ objectName = \"" + object + "\", isPlaceable = " + (placeable ? "true" : "false") +
               ", placementWeight = 1, placementWidth = " + std::to_string(width) +
               ", minHeight = " + std::to_string(minHeight) +
               ", perspectiveOffsetMax = { 0, 0, 0 }, perspectiveOffsetMin = { 0, 0, 0 }" + extra + " }";
    }
};

// The area's foreground as rows of text, the top row first: '#' rock (any variation), 'D'
// dirt, 'C' copper, 'I' iron, 'r' stone, 'c' an empty island cell, '.' sky, '?' other.
inline std::vector<std::string> TypePicture(const BlockGridObject& area, int32_t rows)
{
    std::vector<std::string> picture;
    for (int32_t y = rows - 1; y >= 0; --y)
    {
        std::string row;
        for (int32_t x = 0; x < area.GetWidth(); ++x)
        {
            const BlockInstance cell = area.GetBlockInstance(IntVector2(x, y));
            const uint8_t type = cell.GetForegroundType();
            char c = '?';
            if (type >= IslandRock1Type && type <= IslandRock3Type)
                c = '#';
            else if (type >= IslandDirt1Type && type <= IslandDirt3Type)
                c = 'D';
            else if (type >= IslandCopper1Type && type <= IslandCopper3Type)
                c = 'C';
            else if (type >= IslandIron1Type && type <= IslandIron3Type)
                c = 'I';
            else if (type == StoneBrickType)
                c = 'r';
            else if (type == ForegroundEmptyType)
                c = cell.IsIsland() ? 'c' : '.';
            row.push_back(c);
        }
        picture.push_back(row);
    }
    return picture;
}
