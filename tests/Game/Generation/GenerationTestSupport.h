#pragma once
// A world of the game's data with three test stamps (top, middle and ground: 12 x 12
// units over a picture that is red all over) and a small area descriptor that uses them,
// for the tests of world generation.

#include "../GameObject/Island/GridTestSupport.h"

#include "Core/Math/Random.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/GenerationHash.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/WorldGenerator.h"

#include <string>
#include <vector>

class GenerationWorldTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteRedPicture("Red.tga", 16, 16);
        for (const char* name : {"Top", "Middle", "Ground"})
            WriteText(std::string(name) + ".lua", StampText(name, 12, 12));
        ClearErrorLog();
    }

    // A Targa picture, 32 bits, every pixel opaque red.
    void WriteRedPicture(const std::string& name, int width, int height)
    {
        std::string bytes(18, '\0');
        bytes[2] = 2;
        bytes[12] = static_cast<char>(width & 0xFF);
        bytes[13] = static_cast<char>(width >> 8);
        bytes[14] = static_cast<char>(height & 0xFF);
        bytes[15] = static_cast<char>(height >> 8);
        bytes[16] = 32;
        bytes[17] = 8;
        for (int i = 0; i < width * height; ++i)
            bytes += std::string("\x00\x00\xFF\xFF", 4);
        TestSupport::WriteFileBytes(Path(name), bytes);
    }

    std::string StampText(const std::string& name, int width, int height) const
    {
        const std::string size = "width = " + std::to_string(width) + ", height = " + std::to_string(height);
        return "objectType = \"IslandStamp\"\nname = \"" + name + "\"\n" +
               "sprite = { material = \"../Data/Materials/Sprite.lua\", " + size + " }\n" +
               "backgroundSprite = { material = \"../Data/Materials/Sprite.lua\", " + size + " }\n" +
               "collisionTexture = \"" + Path("Red.tga") + "\"\n";
    }

    std::wstring Stamp(const char* name) const { return WidePath(std::string(name) + ".lua"); }

    // 10 x 8 tiles of 8 cells with a border of one tile: a 6 x 4 tile field; islands where
    // the noise (power 1) passes 0.35; every stamp list holds its own test stamp.
    AreaDescriptor Descriptor(int32_t seed) const
    {
        AreaDescriptor descriptor;
        descriptor.m_seed = seed;
        descriptor.m_worldMaxTilesX = 10;
        descriptor.m_worldMaxTilesY = 8;
        descriptor.m_numEmptyBorderTiles = 1;
        descriptor.m_cellsPerTile = 8;
        descriptor.m_islandPositionVariance = 2.0f;
        descriptor.m_caveTileSize = 3.0f;
        descriptor.m_cavePlacementCutoff = 0.3f;
        descriptor.m_caveTilePower = 2.0f;
        descriptor.m_minCaveCutoutRadius = 1.0f;
        descriptor.m_maxCaveCutoutRadius = 2.0f;
        descriptor.m_maxTunnelLength = 10;
        descriptor.m_minTunnels = 1.0f;
        descriptor.m_maxTunnels = 3.0f;
        descriptor.m_volumeForMinTunnels = 4.0f;
        descriptor.m_volumeForMaxTunnels = 100.0f;
        descriptor.m_noiseDescriptor1.m_islandPlacementCutoffMin = 0.35f;
        descriptor.m_noiseDescriptor1.m_islandTilePower = 1.0f;
        descriptor.m_dungeonProbability = 0.0f;
        descriptor.m_topStamps.AddSelection(Stamp("Top"), 1.0f);
        descriptor.m_topStamps.UpdateProbabilities();
        descriptor.m_middleStamps.AddSelection(Stamp("Middle"), 1.0f);
        descriptor.m_middleStamps.UpdateProbabilities();
        descriptor.m_groundStamps.AddSelection(Stamp("Ground"), 1.0f);
        descriptor.m_groundStamps.UpdateProbabilities();
        return descriptor;
    }

    // A new area of the descriptor in the test's world (which owns it).
    WorldArea* MakeArea(const AreaDescriptor& descriptor)
    {
        WorldArea* area = WorldGenerator().CreateWorldArea(gameWorld, descriptor);
        EXPECT_NE(nullptr, area);
        return area;
    }

    static int32_t SolidCells(const WorldArea& area)
    {
        int32_t count = 0;
        for (int32_t y = 0; y < area.GetHeight(); ++y)
            for (int32_t x = 0; x < area.GetWidth(); ++x)
                count += IsSolidBlockType(area.GetBlockInstance(IntVector2(x, y)).GetForegroundType()) ? 1 : 0;
        return count;
    }

    // The object files of the area's stamps, in order.
    static std::vector<std::wstring> StampFiles(const WorldArea& area)
    {
        std::vector<std::wstring> files;
        for (const IslandStamp* stamp : area.GetIslandStamps())
            files.push_back(stamp->GetObjectFile());
        return files;
    }
};
