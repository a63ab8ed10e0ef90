/*
 * Grows clusters of ore inside the rock of islands. The constructor reads the entries and the two
 * block types; Apply picks random cells in each island box that lies within the grid, in number by
 * the box's size, and for a cell of the centre type it selects an entry and calls PlaceCluster.
 * That method makes a square of noise around the cell and turns the replaceable rock under high
 * enough values into ore. The draws share one generator, so their order decides which clusters
 * appear.
 */
#include "Game/Generation/Placers/OreClusterPlacer.h"

#include "Core/Assert.h"
#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Noise/NoiseTileGenerator.h"
#include "Game/Generation/Placers/PlacementListReader.h"
#include "Game/Generation/Placers/SurfaceBlockPlacer.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

OreClusterPlacer::OreClusterPlacer(const std::wstring& file, GameWorld* world)
    : m_clusterCenterBlockType(ForegroundEmptyType), m_blockTypeToReplace(ForegroundEmptyType)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenPlacementFile(space, file, globals))
        return;
    m_numClustersPerRockBlock = globals.GetFloat("numClustersPerRockBlock", 0.0f, true);
    m_numClustersPerRockBlock = BoundPlacementValue(file, "numClustersPerRockBlock", m_numClustersPerRockBlock, 0.0f,
                                                    MaxClustersPerRockBlock);
    m_clusterCenterBlockType = StringToBlockType(globals.GetString("clusterCenterBlockType", "", true).c_str());
    m_blockTypeToReplace = StringToBlockType(globals.GetString("blockTypeToReplace", "", true).c_str());

    ReadPlacementList(globals, "oreClusterPlacmentInfo", m_clusters, [&](ScriptTableAccessor& entry) {
        OreClusterInfo* info = ENGINE_NEW OreClusterInfo();
        if (!info)
            return info;
        const uint8_t type = StringToBlockType(entry.GetString("blockType", "ForegroundEmptyType", true).c_str());
        info->sharedInfo = world ? world->GetSharedBlockInfo(type, false) : nullptr;
        // An unknown name gives the empty type, which has a record: its clusters would
        // cut holes into the rock.
        if (info->sharedInfo && !IsSolidBlockType(type))
        {
            LogError(L"Ore block type %d is not a solid block type; its clusters place nothing",
                     static_cast<int>(type));
            // The entry stays in the list with its weight, so the other ores are not chosen more
            // often in its place.
            info->sharedInfo = nullptr;
        }
        info->placementWeight = entry.GetFloat("placementWeight", 1.0f, true);
        info->clusterSize = entry.GetInt("clusterSize", 10, true);
        info->clusterSize = BoundPlacementValue(file, "clusterSize", info->clusterSize, 1, MaxClusterSize);
        info->noisePower = entry.GetFloat("noisePower", 1.0f, true);
        info->noiseCutoff = entry.GetFloat("noiseCutoff", 0.5f, true);
        info->hitPointPercent = entry.GetFloat("hitPointPercent", 1.0f, false);
        return info;
    });
}

OreClusterPlacer::~OreClusterPlacer()
{
    DeletePlacementList(m_clusters);
}

void OreClusterPlacer::Apply(GameWorld* world, BlockGridObject* area, const Vector<AABB>& islandBoxes) const
{
    if (!world || !area)
        return;
    const SharedBlockInfo* centre = world->GetSharedBlockInfo(m_clusterCenterBlockType, false);
    if (!centre)
        return;
    // Unknown names give the empty type: clusters would then grow in the air.
    if (!IsSolidBlockType(m_clusterCenterBlockType) || !IsSolidBlockType(m_blockTypeToReplace))
    {
        LogError(L"Ore clusters need solid centre and replaced block types (%d, %d); none are placed",
                 static_cast<int>(m_clusterCenterBlockType), static_cast<int>(m_blockTypeToReplace));
        return;
    }
    // Variations of a block type are matched as consecutive values from the base type on: base 5
    // with 3 variations matches 5, 6 and 7. The minimum of 1 keeps the base type itself matching.
    const int32_t variations = std::max(1, centre->GetNumVariations());
    for (const AABB& box : islandBoxes)
    {
        if (m_clusters.GetNumSelections() == 0)
            return;
        IntVector2 low, high;
        const bool lowInside = area->GetCellCoords(box.min, low);
        const bool highInside = area->GetCellCoords(box.max, high);
        if (!lowInside || !highInside)
        {
            LogError(L"Island aabb is out of world bounds.");
            continue;
        }
        const Vector3 size = box.GetSize();
        // Counts attempts, not clusters: a 50 x 20 box with 0.0125 per block gives 12, and those
        // that miss the centre type are not repeated.
        const int64_t count = static_cast<int64_t>(static_cast<double>(size.y) * static_cast<double>(size.x) *
                                                   static_cast<double>(m_numClustersPerRockBlock));
        for (int64_t i = 0; i < count; ++i)
        {
            // y is drawn before x; swapping the two would change the layout that a seed gives.
            const int32_t y = RandomInt(low.y, high.y);
            const int32_t x = RandomInt(low.x, high.x);
            const uint8_t type = area->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType();
            if (type < m_clusterCenterBlockType || type >= m_clusterCenterBlockType + variations)
                continue;
            const OreClusterInfo* entry = m_clusters.Select();
            // An entry whose ore type has no record keeps its draw but places nothing.
            if (entry && entry->sharedInfo)
                PlaceCluster(*world, *area, *entry, x, y);
        }
    }
}

void OreClusterPlacer::PlaceCluster(GameWorld& world, BlockGridObject& area, const OreClusterInfo& entry, int32_t cx,
                                    int32_t cy) const
{
    const SharedBlockInfo* replaced = world.GetSharedBlockInfo(m_blockTypeToReplace, false);
    if (!replaced || !entry.sharedInfo)
        return;
    const int32_t variations = std::max(1, replaced->GetNumVariations());
    const int32_t size = std::max(1, std::min(entry.clusterSize, MaxClusterSize));

    DynamicArray2D<NoiseTile> tiles;
    tiles.Resize(size, size);
    if (!tiles.IsInitialized() || tiles.GetWidth() != size || tiles.GetHeight() != size)
        return;
    // Origin and edge only set tile positions, which nothing here reads; the values lie in [0, 1].
    NoiseTileGenerator().Generate(Vector3(), 1.0f, entry.noisePower, 1.0f, 0.0f, 0.3f, 1.0f, 0.0f, 0.3f, false, tiles);
    const NoiseTile* noise = tiles.GetArray()->GetData();

    const int32_t half = size / 2;
    const int32_t width = area.GetWidth(), height = area.GetHeight();
    // The square is half-open and cut to the grid: size 10 at cx 20 covers cells 15 to 24. Because
    // 2 * half never exceeds size, the loops stay within the tiles.
    const int32_t x0 = std::max(0, std::min(cx - half, width)), x1 = std::max(0, std::min(cx + half, width));
    const int32_t y0 = std::max(0, std::min(cy - half, height)), y1 = std::max(0, std::min(cy + half, height));

    const SharedBlockInfo& ore = *entry.sharedInfo;
    // Rounded up, so a small share of a positive value still gives at least 1: 50 at 0.25 gives
    // 13.
    const double hitPoints = std::ceil(static_cast<double>(ore.GetHitPoints()) * entry.hitPointPercent);
    if (hitPoints > BlockInstance::MaxHitPoints)
        LogError(L"Hit points value is too large for a block: %d", static_cast<int>(std::min(hitPoints, 1.0e9)));
    const int16_t oreHitPoints =
        static_cast<int16_t>(std::max(0.0, std::min(hitPoints, static_cast<double>(BlockInstance::MaxHitPoints))));
    // Gas is cleared only in a WorldArea; for other grids the pointer stays null and the step is
    // skipped.
    WorldArea* worldArea = dynamic_cast<WorldArea*>(&area);
    GasGrid* gas = worldArea ? worldArea->GetGas().GetGrid() : nullptr;
    const Vector3 offset = area.GetCollisionOffset();

    for (int32_t y = y0; y < y1; ++y)
    {
        for (int32_t x = x0; x < x1; ++x)
        {
            // Tiles are counted from the cut corner, not from the centre: with cx 2 and size 10,
            // cells 0 to 6 read tile columns 0 to 6, so at the low edges the pattern moves along
            // instead of losing its start.
            const NoiseTile& tile = noise[static_cast<size_t>(y - y0) * static_cast<size_t>(size) +
                                          static_cast<size_t>(x - x0)];
            // A higher cutoff gives a thinner cluster; the negated test also skips values that are
            // not a number.
            if (!(tile.value >= entry.noiseCutoff))
                continue;
            const uint8_t type = area.GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType();
            if (type < m_blockTypeToReplace || type >= m_blockTypeToReplace + variations)
                continue;
            // A true result ends the work on this cell: the loop writes no ore and does not touch
            // the gas.
            if (SurfaceBlockPlacer::GiveSupport(area, world, ore, x, y))
                continue;
            // The cell is completed as a local value and written once. The island flag counts
            // later, as NPCObjectPlacer::IsGroundCell accepts only cells that carry it.
            BlockInstance cell = ore.MakeBlockInstance(true);
            cell.SetHitPoints(oreHitPoints);
            cell.SetIsland(true);
            area.WriteCellDirectly(IntVector2(x, y), cell);
            if (gas)
            {
                IntVector2 gasCell;
                // The gas cell is found by position rather than by index, so the two grids need
                // not share a layout; a centre outside the gas grid is passed over.
                if (gas->GetCellCoords(gasCell, area.GetCellCentre(IntVector2(x, y)) + offset))
                    gas->GetCells().Get(gasCell).amount = 0.0f;
            }
        }
    }
}
