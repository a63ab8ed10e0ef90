#pragma once
// Builds generated areas from their descriptors. Made on the stack for one area:
//
//   WorldGenerator generator;
//   WorldArea* area = generator.CreateWorldArea(world, descriptor);   // added to the world
//   generator.Generate(world, area, descriptor);                      // the blocks
//   generator.PopulateArea(world, area, descriptor);                  // sky, spawners, spawn point
//
// Generate seeds the program's generator with the descriptor's seed and draws in a fixed
// order, so one descriptor always gives the same area. Its steps, by number:
//    1 seed              2 border check        3 island tiles       4 islands: stamps, caves
//    5 scenery (first)   6 derived state       7 surface blocks     8 ores
//    9 dungeon          10 finish the grid    11 scenery (second)  12 characters
//   13 gas
// Steps 5, 7, 8, 11 and 12 run the placers of the descriptor's placement files (a step
// whose file name is empty runs empty); step 9 draws whether the area gets a dungeon and,
// when it does, the dungeon generator carves it into the largest island. Before step 1 the placement files are read and the
// prototype of every stamp file, placement object and placement item they name is loaded,
// so that whatever a first load draws falls before the seeding. PopulateArea does the
// same for the background objects before it seeds again.
//
// The island shaping (tiles, islands, stamps, caves and tunnels) lives in
// WorldGeneratorIslands.cpp; the rest in WorldGenerator.cpp.

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/AABB.h"
#include "Core/STL/STLTypes.h"
#include "Game/Generation/Dungeon/DungeonGenerator.h"
#include "Game/Generation/Noise/NoiseTile.h"
#include "Game/World/AreaBuilder.h"

#include <cstdint>
#include <memory>
#include <string>

class AreaDescriptor;
class NPCObjectPlacer;
class OreClusterPlacer;
class SceneryObjectPlacer;
class SurfaceBlockPlacer;
class AreaNoiseDescriptor;
class GameWorld;
class GenerationStepObserver;
class WorldArea;

class WorldGenerator : public AreaBuilder
{
public:
    enum Step : int32_t
    {
        StepSeed = 1,
        StepBorderCheck = 2,
        StepIslandTiles = 3,
        StepIslands = 4,
        StepSceneryFirstPass = 5,
        StepDerivedState = 6,
        StepSurfaceBlocks = 7,
        StepOres = 8,
        StepDungeon = 9,
        StepFinishGrid = 10,
        StepScenerySecondPass = 11,
        StepCharacters = 12,
        StepGas = 13
    };
    static constexpr int32_t StepCount = 13;

    // Where PopulateArea puts the player's spawn point when the area has none.
    static constexpr const wchar_t* SpawnPointFile = L"../Data/Objects/Spawnpoint.lua";
    // How far above the ground the fallback spawn point stands: the player's standing
    // height.
    static constexpr float PlayerHeight = 2.8f;
    // The smallest body of rock the fallback spawn point stands on when the area has one
    // that big: a stray rock of a few cells floating high over the rest is no landing.
    static constexpr int32_t SpawnGroundCells = 1000;
    // The most tiles a cave grid may have; a box and a "caveTileSize" asking for more get
    // no caves.
    static constexpr int64_t MaxCaveTiles = 1 << 18;
    // The tunnel walk's number of tries in each mode before it gives up.
    static constexpr int32_t TunnelTries = 2;
    // The dungeon box of an area without islands when floating dungeons are allowed.
    static constexpr float FloatingDungeonHalfSize = 200.0f;

    // One island: copies of its tiles in the order the flood fill reached them.
    typedef Vector<NoiseTile> Island;

    WorldGenerator() {}
    ~WorldGenerator() override {}

    // A new world area set up from the descriptor and added to the world; null ("World
    // area is not an WorldArea class" when the file gives another class) when none is made.
    WorldArea* CreateWorldArea(GameWorld* world, const AreaDescriptor& descriptor) override;
    // Builds every block of the area (steps above). Nothing is generated, with a report,
    // when the border leaves no tiles or the area refused the descriptor's size.
    void Generate(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor) override;
    // The sky object (a file of another class is discarded and the area has no sky), the
    // seed again, the object spawners each waiting its initial time, then the player's
    // spawn point when the world has none (FallbackSpawnPosition). The background objects
    // follow the sky, from the seed again.
    void PopulateArea(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor) override;

    // What the dungeon generator did in the last Generate (nothing carved when the area
    // got no dungeon).
    const DungeonGenerator::Report& GetDungeonReport() const { return m_dungeonReport; }

    // Called after every step of Generate that ran; null for none. Not owned.
    void SetStepObserver(GenerationStepObserver* observer) { m_observer = observer; }

    // Loads the prototype of every stamp file of the three stamp lists that the world's
    // factory has not loaded yet.
    static void LoadStampPrototypes(GameWorld& world, const AreaDescriptor& descriptor);
    // Loads the prototype of every object file, and of the object file of every
    // place-object item, that the world's factory has not loaded yet.
    static void LoadPlacementPrototypes(GameWorld& world, const Vector<std::wstring>& objectFiles,
                                        const Vector<std::wstring>& itemNames);

    // The placers of one Generate, read from the descriptor's files (none for an empty
    // name).
    struct Placers
    {
        Placers();
        ~Placers();
        // Reads the files and loads what they name (LoadPlacementPrototypes).
        void Read(GameWorld& world, const AreaDescriptor& descriptor);

        std::unique_ptr<SceneryObjectPlacer> scenery;
        std::unique_ptr<SurfaceBlockPlacer> surfaceBlocks;
        std::unique_ptr<OreClusterPlacer> surfaceOres;
        std::unique_ptr<OreClusterPlacer> ores;
        std::unique_ptr<NPCObjectPlacer> npcs;
    };

    // Island shaping.

    // Fills the tiles (already sized W x H) from the noise field: tile edge cellsPerTile x
    // scale, the field centred on the grid's centre; a tile is Island where the noise lies
    // strictly between the field's cut-offs, else Empty.
    void GenerateIslandTiles(DynamicArray2D<NoiseTile>& tiles, const AreaDescriptor& descriptor,
                             const AreaNoiseDescriptor& noise, float scale) const;
    // Step 3: the tiles (already sized) from the first noise field; with a second field,
    // a tile stays Island only where both fields say Island, with the values and positions
    // of the first. False when the second array cannot be made.
    bool GenerateAreaTiles(DynamicArray2D<NoiseTile>& tiles, const AreaDescriptor& descriptor) const;
    // The 4-connected groups of Island tiles: seeds in column order (x outer, y inner),
    // each island in flood-fill order.
    Vector<Island> FindIslands(const DynamicArray2D<NoiseTile>& tiles) const;
    // Stamps every tile of the island with a stamp from the top, middle or ground list,
    // and returns the box of the stamps made (the empty box when none was).
    AABB StampIsland(const Island& island, const AreaDescriptor& descriptor, GameWorld* world, WorldArea* area) const;
    // Caves of one island box: a cave-noise grid over the box, tunnels through it, then a
    // round cut-out at every cave tile. An empty box gets none.
    void CarveCaves(const AABB& box, WorldArea* area, const AreaDescriptor& descriptor) const;
    // The tunnels of a cave grid: TunnelCount of them, each from a cave tile on the edge of
    // a cave.
    void CarveTunnels(DynamicArray2D<NoiseTile>& caves, const AreaDescriptor& descriptor) const;
    // One walk from (x, y) of at most steps moves, turning the tiles it passes into caves.
    void CarveTunnel(int32_t x, int32_t y, int32_t steps, DynamicArray2D<NoiseTile>& caves) const;
    // How many tunnels a cave grid of that many tiles gets.
    static int32_t TunnelCount(int64_t volume, const AreaDescriptor& descriptor);

    // Step 9: draws whether the area gets a dungeon and, when it does, chooses its box
    // (ChooseDungeonBox) and runs the dungeon generator there with the descriptor's
    // settings. True when a dungeon was wanted, with its box in box.
    bool GenerateDungeon(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor,
                         const Vector<AABB>& islandBoxes, AABB& box) const;
    // The largest island box (the earlier one on a tie; empty boxes skipped); without one,
    // the floating box around the grid centre when allowed. False when there is no box.
    static bool ChooseDungeonBox(const Vector<AABB>& islandBoxes, bool allowFloating, AABB& box);

    // Where the fallback spawn point goes: a player's height above the ground of the column
    // nearest x = 0 that has some. Ground is the highest cell, with room for the player
    // above it, of a body of rock (solid cells joined side by side) of SpawnGroundCells
    // cells or more, or of the largest body when none is that big. In an area without
    // solid cells, x = 0 and (worldMaxTilesY / 2 + 4) x cellsPerTile up, held inside the
    // area's box.
    static Vector3 FallbackSpawnPosition(const WorldArea& area, const AreaDescriptor& descriptor);

private:
    WorldGenerator(const WorldGenerator&) = delete;
    WorldGenerator& operator=(const WorldGenerator&) = delete;

    void StepFinished(int32_t step, GameWorld& world, WorldArea& area) const;

    GenerationStepObserver* m_observer = nullptr;
    // Written by the const GenerateDungeon, for measurements.
    mutable DungeonGenerator::Report m_dungeonReport;
};
