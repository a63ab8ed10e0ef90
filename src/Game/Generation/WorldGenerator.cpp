#include "Game/Generation/WorldGenerator.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SkyObject.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/Dungeon/DungeonGenerator.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/Placers/BackgroundObjectPlacer.h"
#include "Game/Generation/Placers/NPCObjectPlacer.h"
#include "Game/Generation/Placers/OreClusterPlacer.h"
#include "Game/Generation/Placers/SceneryObjectPlacer.h"
#include "Game/Generation/Placers/SurfaceBlockPlacer.h"
#include "Game/Items/Building/PlaceObjectItem.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The stamp files of a list, in order.
void AddStampFiles(const RandomSelector<std::wstring>& list, Vector<std::wstring>& files)
{
    for (const auto& selection : list.GetSelections())
        files.push_back(selection.value);
}
} // namespace

WorldArea* WorldGenerator::CreateWorldArea(GameWorld* world, const AreaDescriptor& descriptor)
{
    if (!world)
        return nullptr;
    const Vector3 origin;
    GameObject* object = world->CreateObject(WorldArea::ObjectFile, &origin, 0.0f);
    if (!object)
        return nullptr;
    WorldArea* area = dynamic_cast<WorldArea*>(object);
    if (!area)
    {
        LogError(L"World area is not an WorldArea class");
        GameWorld::DiscardObject(object);
        return nullptr;
    }
    area->InitFromDescriptor(descriptor);
    if (!world->AddObject(area))
    {
        GameWorld::DiscardObject(area);
        return nullptr;
    }
    return area;
}

void WorldGenerator::LoadStampPrototypes(GameWorld& world, const AreaDescriptor& descriptor)
{
    Vector<std::wstring> files;
    AddStampFiles(descriptor.m_topStamps, files);
    AddStampFiles(descriptor.m_middleStamps, files);
    AddStampFiles(descriptor.m_groundStamps, files);
    GameObjectFactory& factory = world.GetFactory();
    for (const std::wstring& file : files)
    {
        if (file.empty() || factory.GetPrototypes().count(file) != 0)
            continue;
        // The factory keeps the prototype; the copy it hands out was never initialised.
        delete factory.CreateObject(file);
    }
}

void WorldGenerator::LoadPlacementPrototypes(GameWorld& world, const Vector<std::wstring>& objectFiles,
                                             const Vector<std::wstring>& itemNames)
{
    GameObjectFactory& factory = world.GetFactory();
    const auto load = [&factory](const std::wstring& file) {
        if (file.empty() || factory.GetPrototypes().count(file) != 0)
            return;
        delete factory.CreateObject(file);
    };
    for (const std::wstring& file : objectFiles)
        load(file);
    for (const std::wstring& name : itemNames)
    {
        PlaceObjectItem* item = PlaceObjectItem::CreateItemOfName(&world, name);
        if (!item)
            continue;
        load(item->GetObjectFile());
        delete item;
    }
}

WorldGenerator::Placers::Placers() {}

WorldGenerator::Placers::~Placers() {}

void WorldGenerator::Placers::Read(GameWorld& world, const AreaDescriptor& descriptor)
{
    // An area without a file for a step leaves that step empty.
    if (!descriptor.m_objectPlacement.empty())
        scenery.reset(ENGINE_NEW SceneryObjectPlacer(descriptor.m_objectPlacement));
    if (!descriptor.m_dirtPlacement.empty())
        surfaceBlocks.reset(ENGINE_NEW SurfaceBlockPlacer(descriptor.m_dirtPlacement));
    if (!descriptor.m_surfaceOrePlacement.empty())
        surfaceOres.reset(ENGINE_NEW OreClusterPlacer(descriptor.m_surfaceOrePlacement, &world));
    if (!descriptor.m_orePlacement.empty())
        ores.reset(ENGINE_NEW OreClusterPlacer(descriptor.m_orePlacement, &world));
    if (!descriptor.m_npcPlacement.empty())
        npcs.reset(ENGINE_NEW NPCObjectPlacer(descriptor.m_npcPlacement));

    Vector<std::wstring> objectFiles, itemNames;
    if (scenery)
        scenery->AppendNames(objectFiles, itemNames);
    if (npcs)
        npcs->AppendNames(objectFiles, itemNames);
    // Everything the dungeon may place, when the area may get one: what its settings name
    // and what its patterns place of their own.
    if (descriptor.m_dungeonProbability > 0.0f)
    {
        descriptor.m_dungeonSettings.AppendPlacedNames(objectFiles, itemNames);
        RoomSubRegionFactory::AppendFixedPlacements(objectFiles, itemNames);
    }
    LoadPlacementPrototypes(world, objectFiles, itemNames);
}

void WorldGenerator::StepFinished(int32_t step, GameWorld& world, WorldArea& area) const
{
    if (m_observer)
        m_observer->OnStepFinished(step, world, area);
}

void WorldGenerator::Generate(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor)
{
    if (!world || !area)
        return;
    LoadStampPrototypes(*world, descriptor);
    // The placement files are read, and what they name loaded, before the seed.
    Placers placers;
    placers.Read(*world, descriptor);

    // 1. Seed.
    area->SetGenerationFinished(false);
    RandomSeed(static_cast<uint32_t>(descriptor.m_seed));
    StepFinished(StepSeed, *world, *area);

    // 2. The border must leave room, and the area must have taken the descriptor's size
    // (it refuses sizes it cannot hold and stays 0 x 0).
    const int32_t border = descriptor.m_numEmptyBorderTiles;
    if (static_cast<int64_t>(descriptor.m_worldMaxTilesX) < 2 * static_cast<int64_t>(border) ||
        static_cast<int64_t>(descriptor.m_worldMaxTilesY) < 2 * static_cast<int64_t>(border))
    {
        LogError(L"Empty border size is larger than the max area");
        return;
    }
    // A negative border would make the tile field larger than the area, without bound.
    if (border < 0)
    {
        LogError(L"Area '%s' has a negative empty border (%d); nothing is generated", descriptor.GetFilePath(), border);
        return;
    }
    const int64_t tilesX = static_cast<int64_t>(descriptor.m_worldMaxTilesX) - 2 * static_cast<int64_t>(border);
    const int64_t tilesY = static_cast<int64_t>(descriptor.m_worldMaxTilesY) - 2 * static_cast<int64_t>(border);
    if (tilesX <= 0 || tilesY <= 0)
    {
        LogError(L"Area '%s' has no tiles inside its empty border; nothing is generated", descriptor.GetFilePath());
        return;
    }
    const int64_t cellsX = static_cast<int64_t>(descriptor.m_worldMaxTilesX) * descriptor.m_cellsPerTile;
    const int64_t cellsY = static_cast<int64_t>(descriptor.m_worldMaxTilesY) * descriptor.m_cellsPerTile;
    if (area->GetWidth() <= 0 || area->GetHeight() <= 0 || area->GetWidth() != cellsX || area->GetHeight() != cellsY)
    {
        LogError(L"Area '%s' is %d x %d cells, not the %.0f x %.0f its descriptor gives; nothing is generated",
                 descriptor.GetFilePath(), area->GetWidth(), area->GetHeight(), static_cast<double>(cellsX),
                 static_cast<double>(cellsY));
        return;
    }
    StepFinished(StepBorderCheck, *world, *area);

    // 3. Island tiles.
    DynamicArray2D<NoiseTile> tiles;
    tiles.Resize(static_cast<int32_t>(tilesX), static_cast<int32_t>(tilesY));
    if (!tiles.IsInitialized() || tiles.GetWidth() != tilesX || tiles.GetHeight() != tilesY)
        return;
    if (!GenerateAreaTiles(tiles, descriptor))
        return;
    StepFinished(StepIslandTiles, *world, *area);

    // 4. Islands: each is stamped and carved before the next begins.
    Vector<AABB> islandBoxes;
    for (const Island& island : FindIslands(tiles))
    {
        const AABB box = StampIsland(island, descriptor, world, area);
        islandBoxes.push_back(box);
        CarveCaves(box, area, descriptor);
    }
    StepFinished(StepIslands, *world, *area);

    // 5. Scenery, first pass (island-top backgrounds).
    if (placers.scenery)
        placers.scenery->RunFirstPass(world, area);
    StepFinished(StepSceneryFirstPass, *world, *area);

    // 6. Derived block state.
    area->RebuildDerivedState();
    StepFinished(StepDerivedState, *world, *area);

    // 7. Surface blocks.
    if (placers.surfaceBlocks)
        placers.surfaceBlocks->Apply(area, world);
    StepFinished(StepSurfaceBlocks, *world, *area);
    // 8. Ores: the surface ores, then the deep ones.
    if (placers.surfaceOres)
        placers.surfaceOres->Apply(world, area, islandBoxes);
    if (placers.ores)
        placers.ores->Apply(world, area, islandBoxes);
    StepFinished(StepOres, *world, *area);

    // 9. Dungeon: the draw and the box; the dungeon generator builds in the box.
    AABB dungeonBox;
    GenerateDungeon(world, area, descriptor, islandBoxes, dungeonBox);
    StepFinished(StepDungeon, *world, *area);

    // 10. Finish the grid.
    area->GetCrumbling().SettleLooseBlocks();
    area->SetGenerationFinished(true);
    area->GetGridBody().RefillCollisionRaster();
    area->GetShading().UpdateAll();
    area->RebuildRevealState();
    if (BuildingManager* buildings = area->GetBuildingManager())
        buildings->RebuildBuildings();
    StepFinished(StepFinishGrid, *world, *area);

    // 11. Scenery, second pass (interactive, island-bottom and cave lists).
    if (placers.scenery)
        placers.scenery->RunSecondPass(world, area);
    StepFinished(StepScenerySecondPass, *world, *area);
    // 12. Characters, until the danger budget is spent.
    if (placers.npcs)
        placers.npcs->Apply(world, area);
    StepFinished(StepCharacters, *world, *area);

    // 13. Gas fills from the outside in.
    if (GasGrid* gas = area->GetGas().GetGrid())
        gas->FloodFillFromOutside();
    StepFinished(StepGas, *world, *area);
}

bool WorldGenerator::GenerateAreaTiles(DynamicArray2D<NoiseTile>& tiles, const AreaDescriptor& descriptor) const
{
    GenerateIslandTiles(tiles, descriptor, descriptor.m_noiseDescriptor1, 1.0f);
    if (!descriptor.m_hasNoiseDescriptor2)
        return true;
    const int32_t width = tiles.GetWidth(), height = tiles.GetHeight();
    DynamicArray2D<NoiseTile> second;
    second.Resize(width, height);
    if (!second.IsInitialized() || second.GetWidth() != width || second.GetHeight() != height)
        return false;
    GenerateIslandTiles(second, descriptor, descriptor.m_noiseDescriptor2, 1.0f);
    NoiseTile* first = tiles.GetArray()->GetData();
    const NoiseTile* other = second.GetArray()->GetData();
    for (int64_t i = 0; i < static_cast<int64_t>(width) * height; ++i)
        first[i].type =
            (first[i].type == NoiseTileIsland && other[i].type == NoiseTileIsland) ? NoiseTileIsland : NoiseTileEmpty;
    return true;
}

bool WorldGenerator::ChooseDungeonBox(const Vector<AABB>& islandBoxes, bool allowFloating, AABB& box)
{
    bool found = false;
    float largest = 0.0f;
    for (const AABB& island : islandBoxes)
    {
        // An island that got no stamp keeps the empty box.
        if (!island.IsValid())
            continue;
        const Vector3 size = island.GetSize();
        const float area = size.x * size.y;
        if (!found || area > largest)
        {
            found = true;
            largest = area;
            box = island;
        }
    }
    if (found)
        return true;
    if (!allowFloating)
        return false;
    box = AABB(Vector3(-FloatingDungeonHalfSize, -FloatingDungeonHalfSize, 0.0f),
               Vector3(FloatingDungeonHalfSize, FloatingDungeonHalfSize, 0.0f));
    return true;
}

bool WorldGenerator::GenerateDungeon(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor,
                                     const Vector<AABB>& islandBoxes, AABB& box) const
{
    m_dungeonReport = DungeonGenerator::Report();
    // Always drawn, so that the draws after it do not depend on the probability.
    const float draw = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    if (draw > descriptor.m_dungeonProbability)
        return false;
    if (!ChooseDungeonBox(islandBoxes, descriptor.m_allowFloatingDungeon, box))
        return false;
    DungeonGenerator dungeon;
    dungeon.Generate(descriptor.m_dungeonSettings, world, area, box);
    m_dungeonReport = dungeon.GetReport();
    return true;
}

Vector3 WorldGenerator::FallbackSpawnPosition(const WorldArea& area, const AreaDescriptor& descriptor)
{
    const int32_t width = area.GetWidth(), height = area.GetHeight();
    const Vector3 offset = area.GetCollisionOffset();
    const auto solid = [&](int32_t x, int32_t y) {
        const BlockInstance cell = area.GetBlockInstanceOrEmpty(IntVector2(x, y));
        return IsSolidBlockType(cell.GetForegroundType()) && !cell.IsForegroundDestroyed();
    };
    // The size of the body of rock (cells joined side by side) each solid cell belongs to:
    // the player must not be put on a stray rock floating far above anything else, which
    // the first steps would walk off.
    std::vector<int32_t> body(static_cast<size_t>(width) * static_cast<size_t>(height), -1);
    std::vector<int32_t> bodySizes;
    std::vector<IntVector2> open;
    const auto index = [&](int32_t x, int32_t y) {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            if (body[index(x, y)] >= 0 || !solid(x, y))
                continue;
            const int32_t label = static_cast<int32_t>(bodySizes.size());
            int32_t size = 0;
            body[index(x, y)] = label;
            open.push_back(IntVector2(x, y));
            while (!open.empty())
            {
                const IntVector2 cell = open.back();
                open.pop_back();
                ++size;
                const IntVector2 next[4] = {IntVector2(cell.x - 1, cell.y), IntVector2(cell.x + 1, cell.y),
                                            IntVector2(cell.x, cell.y - 1), IntVector2(cell.x, cell.y + 1)};
                for (const IntVector2& n : next)
                    if (n.x >= 0 && n.x < width && n.y >= 0 && n.y < height && body[index(n.x, n.y)] < 0 &&
                        solid(n.x, n.y))
                    {
                        body[index(n.x, n.y)] = label;
                        open.push_back(n);
                    }
            }
            bodySizes.push_back(size);
        }
    int32_t largest = 0;
    for (int32_t size : bodySizes)
        largest = std::max(largest, size);
    // A body big enough to stand on; an area of nothing but small rocks takes its largest.
    const int32_t needed = std::min(SpawnGroundCells, largest);
    const int32_t headroom = static_cast<int32_t>(std::ceil(PlayerHeight)) + 1;

    // The column whose centre lies nearest x = 0 (the left one on a tie) among those with
    // such ground: the highest cell of a big enough body with room for the player above it.
    bool found = false;
    float nearest = 0.0f;
    Vector3 ground;
    for (int32_t x = 0; x < width; ++x)
    {
        const float distance = std::fabs(area.GetCellCentre(IntVector2(x, 0)).x + offset.x);
        if (found && distance >= nearest)
            continue;
        int32_t clear = headroom;
        for (int32_t y = height - 1; y >= 0; --y)
        {
            const int32_t label = body[index(x, y)];
            if (label < 0)
            {
                ++clear;
                continue;
            }
            const bool standing = clear >= headroom && bodySizes[static_cast<size_t>(label)] >= needed;
            clear = 0;
            if (!standing)
                continue;
            found = true;
            nearest = distance;
            ground = area.GetCellCentre(IntVector2(x, y)) + offset;
            break;
        }
    }
    if (found)
        return Vector3(ground.x, ground.y + 0.5f + PlayerHeight, 0.0f);

    Vector3 point(0.0f,
                  static_cast<float>((descriptor.m_worldMaxTilesY / 2 + 4) * static_cast<int64_t>(descriptor.m_cellsPerTile)),
                  0.0f);
    const AABB bounds = area.GetBoundsWithBorder();
    if (bounds.IsValid())
    {
        point.x = std::max(bounds.min.x, std::min(point.x, bounds.max.x));
        point.y = std::max(bounds.min.y, std::min(point.y, bounds.max.y - PlayerHeight));
    }
    return point;
}

void WorldGenerator::PopulateArea(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor)
{
    if (!world || !area)
        return;
    // The background placement file is read, and its objects loaded, before the seed.
    std::unique_ptr<BackgroundObjectPlacer> background;
    if (!descriptor.m_backgroundObjectPlacement.empty())
    {
        background.reset(ENGINE_NEW BackgroundObjectPlacer(descriptor.m_backgroundObjectPlacement));
        Vector<std::wstring> objectFiles;
        if (background)
            background->AppendObjectFiles(objectFiles);
        LoadPlacementPrototypes(*world, objectFiles, Vector<std::wstring>());
    }

    // 1. The sky.
    SkyObject* sky = nullptr;
    if (!descriptor.GetSky().empty())
    {
        const Vector3 origin;
        GameObject* object = world->CreateObject(descriptor.GetSky(), &origin, 0.0f);
        if (object)
        {
            object->SetName(descriptor.GetSky());
            sky = dynamic_cast<SkyObject*>(object);
            if (!sky)
            {
                LogError(L"Sky object is not a SkyObject class: %s", descriptor.GetSky());
                GameWorld::DiscardObject(object);
            }
        }
    }
    // 2. The seed again: what follows does not depend on how the blocks were made.
    RandomSeed(static_cast<uint32_t>(descriptor.m_seed));
    // 3. The sky joins the scenery.
    if (sky && !world->AddSceneryObject(sky))
    {
        GameWorld::DiscardObject(sky);
        sky = nullptr;
    }
    // 4. Background objects, tinted with the sky.
    if (background)
        background->Place(world, area, sky);

    // 5. Object spawners, each waiting its initial time.
    for (const std::wstring& file : descriptor.GetObjectSpawners())
    {
        ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner(file);
        if (!spawner)
            continue;
        spawner->Activate(world);
        spawner->RemoveReference();
    }

    // 6. The player's spawn point.
    if (world->FindPlayerSpawnPoint())
        return;
    const Vector3 position = FallbackSpawnPosition(*area, descriptor);
    GameObject* point = world->CreateObject(SpawnPointFile, &position, 0.0f);
    if (!point)
        return;
    if (!world->AddObject(point))
    {
        GameWorld::DiscardObject(point);
        return;
    }
    if (!world->FindPlayerSpawnPoint())
        LogError(L"Could not create the player spawn point from %s", SpawnPointFile);
}
