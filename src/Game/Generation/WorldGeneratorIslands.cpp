// The island shaping of WorldGenerator: island tiles from the noise, islands found by
// flood fill, a stamp for every island tile, and the caves, tunnels and cut-outs of each
// island. The order of the draws is part of each step.

#include "Game/Generation/WorldGenerator.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/Noise/NoiseTileGenerator.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Each call takes exactly one draw from the random sequence, so adding, dropping or reordering
// calls changes every later result of the generation.
float DrawUnit()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}

// A cell that a cave may open: a solid, intact foreground that is not a placeable, a
// reserved cell, a support, a column, a platform or spikes.
bool CanBecomeCave(BlockInstance cell)
{
    const uint8_t foreground = cell.GetForegroundType();
    if (foreground == ForegroundEmptyType || foreground == NonSolidConstructionPlaceableType ||
        foreground == FurnitureLayerPlaceableType || foreground == LadderPlaceableType ||
        (foreground >= 12 && foreground <= 15) || IsSupportBlockType(foreground) || IsPlatformBlockType(foreground) ||
        foreground == IronSpikesType)
        return false;
    return !cell.IsForegroundDestroyed();
}

// The largest distance, in units, that a stamp shift or a cut-out radius may reach: past
// it the area's cells are out of reach anyway.
float ReachOf(const WorldArea& area)
{
    // The sum of the sides is never shorter than the diagonal: a 300 by 400 area gives 700,
    // against a diagonal of 500.
    return static_cast<float>(area.GetWidth()) + static_cast<float>(area.GetHeight());
}
} // namespace

// Lets the noise generator fill the tiles, then sorts each tile into island or empty by its value.
// FindIslands relies on these types, so it has to run afterwards.
void WorldGenerator::GenerateIslandTiles(DynamicArray2D<NoiseTile>& tiles, const AreaDescriptor& descriptor,
                                         const AreaNoiseDescriptor& noise, float scale) const
{
    if (!tiles.IsInitialized())
        return;
    StaticArray2D<NoiseTile>& array = *tiles.GetArray();
    const int32_t width = array.GetWidth(), height = array.GetHeight();
    const float edge = static_cast<float>(descriptor.m_cellsPerTile) * scale;
    // Half the grid lies on each side of 0: ten tiles with an edge of 4 start at -20 and end at
    // 20. StampIsland adds the area's centre later.
    const Vector3 origin(-static_cast<float>(width) * edge / 2.0f, -static_cast<float>(height) * edge / 2.0f, 0.0f);
    NoiseTileGenerator().Generate(origin, edge, noise.m_islandTilePower, 1.0f, 0.0f, noise.m_islandBlurAmountX, 1.0f,
                                  0.0f, noise.m_islandBlurAmountY, noise.m_invert, tiles);
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            NoiseTile& tile = array.Get(x, y);
            // Both cutoffs are exclusive, so a value equal to either one is empty, and so is NaN.
            const bool island =
                noise.m_islandPlacementCutoffMin < tile.value && tile.value < noise.m_islandPlacementCutoffMax;
            tile.type = island ? NoiseTileIsland : NoiseTileEmpty;
        }
    }
}

// Collects islands with a flood fill on an explicit stack, which keeps a large island from
// exhausting the call stack. Only side neighbours connect; two tiles touching at a corner become
// two islands. The scan order and the push order fix the order of the tiles in an island, and
// StampIsland makes its draws in that order.
Vector<WorldGenerator::Island> WorldGenerator::FindIslands(const DynamicArray2D<NoiseTile>& tiles) const
{
    Vector<Island> islands;
    if (!tiles.IsInitialized())
        return islands;
    const StaticArray2D<NoiseTile>& array = *tiles.GetArray();
    const int32_t width = array.GetWidth(), height = array.GetHeight();
    if (width <= 0 || height <= 0)
        return islands;
    // One mark per tile, row by row: in a grid 10 wide, the tile (3, 2) has index 23.
    Vector<uint8_t> visited(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    Vector<IntVector2> stack;
    for (int32_t seedX = 0; seedX < width; ++seedX)
    {
        for (int32_t seedY = 0; seedY < height; ++seedY)
        {
            const size_t seedIndex = static_cast<size_t>(seedY) * width + seedX;
            if (visited[seedIndex] || array.Get(seedX, seedY).type != NoiseTileIsland)
                continue;
            Island island;
            stack.clear();
            stack.push_back(IntVector2(seedX, seedY));
            // Neighbours are pushed unchecked, so a cell can be out of bounds or on the stack
            // several times; the tests after the pop drop these.
            while (!stack.empty())
            {
                const IntVector2 cell = stack.back();
                stack.pop_back();
                if (!array.IsInBounds(cell))
                    continue;
                const size_t index = static_cast<size_t>(cell.y) * width + cell.x;
                if (visited[index] || array.Get(cell).type != NoiseTileIsland)
                    continue;
                visited[index] = 1;
                island.push_back(array.Get(cell));
                stack.push_back(IntVector2(cell.x - 1, cell.y));
                stack.push_back(IntVector2(cell.x + 1, cell.y));
                stack.push_back(IntVector2(cell.x, cell.y - 1));
                stack.push_back(IntVector2(cell.x, cell.y + 1));
            }
            // Never empty, because the seed has passed the same tests as the cells in the loop.
            islands.push_back(std::move(island));
        }
    }
    return islands;
}

// Places one stamp per island tile and returns the merged box of the placed stamps, the box in
// which CarveCaves works. The box stays empty when an argument is missing, the block type has no
// variations or no tile gets a stamp.
AABB WorldGenerator::StampIsland(const Island& island, const AreaDescriptor& descriptor, GameWorld* world,
                                 WorldArea* area) const
{
    AABB islandBox;
    if (!world || !area || island.empty())
        return islandBox;

    AABB bounds;
    // The noise value travels as z, so one box yields both the height range and the value range of
    // the island.
    for (const NoiseTile& tile : island)
        bounds.AddPoint(Vector3(tile.x, tile.y, tile.value));

    Vector<SharedBlockInfo*> variations;
    world->GetSharedBlockInfoVariations(descriptor.m_primaryBlockType, false, variations);
    if (variations.empty())
        return islandBox;

    // Halved because the shift goes both ways: a variance of 6 moves a stamp by at most 3 to
    // either side.
    float variance = descriptor.m_islandPositionVariance * 0.5f;
    if (!std::isfinite(variance) || std::fabs(variance) > ReachOf(*area))
    {
        LogError(L"Island position variance %f of '%s' reaches past the area; the stamps are not shifted",
                 static_cast<double>(descriptor.m_islandPositionVariance), descriptor.GetFilePath());
        // With 0 the two shift draws below are still made, so the random sequence advances just as
        // it does with a usable variance.
        variance = 0.0f;
    }

    // Tiles lie on a lattice whose positions grow by one edge per step, so a tile above
    // has exactly y + edge.
    Set<std::pair<float, float>> corners;
    for (const NoiseTile& tile : island)
        corners.insert(std::make_pair(tile.x, tile.y));

    // Tile positions are grid-local; the grid's centre is where they are centred.
    const Vector3 gridCentre = area->GetWorldBounds().GetCentre();
    const float heightRange = bounds.max.y - bounds.min.y;
    const float valueRange = bounds.max.z - bounds.min.z;
    for (const NoiseTile& tile : island)
    {
        // Every tile takes three draws in a fixed order, x shift, y shift, threshold, before
        // anything can skip it. The list's own selection comes after them.
        const float shiftX = -variance + 2.0f * variance * DrawUnit();
        const float shiftY = -variance + 2.0f * variance * DrawUnit();
        const Vector3 position(gridCentre.x + tile.x + shiftX, gridCentre.y + tile.y + shiftY, 0.0f);
        const float threshold = DrawUnit();

        // The fourth power keeps the share low until near the top: halfway up it is 0.0625, at the
        // highest tiles 1. An island of a single row has no range and gets 0 instead of a division
        // by zero.
        const float heightShare = (heightRange != 0.0f) ? std::pow((tile.y - bounds.min.y) / heightRange, 4.0f) : 0.0f;
        const float valueShare = (valueRange != 0.0f) ? (tile.value - bounds.min.z) / valueRange : 0.0f;
        // Three quarters height and one quarter noise value. A height share of 0.0625 with a value
        // share of 0.8 gives about 0.247, so roughly one such tile in four beats its threshold.
        const float top = heightShare + (valueShare - heightShare) * 0.25f;

        // The top list is tried first and wins over the middle list even for a tile with another
        // above it. The ground list is left for tiles that miss the top and have no island tile
        // directly above.
        const RandomSelector<std::wstring>* list = &descriptor.m_groundStamps;
        if (top > threshold && descriptor.m_topStamps.GetNumSelections() > 0)
            list = &descriptor.m_topStamps;
        else if (corners.count(std::make_pair(tile.x, tile.y + tile.size)) != 0)
            list = &descriptor.m_middleStamps;
        // An empty list reports and makes no draw; the tile gets no stamp.
        const std::wstring file = list->Select();
        if (file.empty())
            continue;

        GameObject* object = world->CreateObject(file, &position, 0.0f);
        if (!object)
            continue;
        object->SetName(file);
        IslandStamp* stamp = dynamic_cast<IslandStamp*>(object);
        if (!stamp)
        {
            LogError(L"Island stamp is not an IslandStamp class");
            GameWorld::DiscardObject(object);
            continue;
        }
        // Snapping comes first, so that registering, stamping and the merged box all work with the
        // stamp's final position.
        IslandStamp::SnapToGrid(*area, *stamp);
        area->AddIslandStamp(stamp);
        stamp->StampIntoGrid(*area, variations, variations, nullptr, false, false);
        islandBox.Merge(stamp->GetAABB());
    }
    return islandBox;
}

// Interpolates the tunnel count linearly from the volume, which CarveTunnels passes as the number
// of tiles in the cave grid. With 2 to 10 tunnels over volumes 100 to 500, a volume of 300 has a
// share of 0.5 and gets 6.
int32_t WorldGenerator::TunnelCount(int64_t volume, const AreaDescriptor& descriptor)
{
    const float volumeRange = descriptor.m_volumeForMaxTunnels - descriptor.m_volumeForMinTunnels;
    // Equal volume limits leave nothing to interpolate, so the share is 0 and the minimum count
    // applies.
    const float share =
        (volumeRange != 0.0f) ? (static_cast<float>(volume) - descriptor.m_volumeForMinTunnels) / volumeRange : 0.0f;
    float count = descriptor.m_minTunnels + (descriptor.m_maxTunnels - descriptor.m_minTunnels) * share;
    // Volumes outside the two limits give shares below 0 or above 1, which these clamps catch. NaN
    // fails both comparisons and reaches the test below.
    if (count < descriptor.m_minTunnels)
        count = descriptor.m_minTunnels;
    if (count > descriptor.m_maxTunnels)
        count = descriptor.m_maxTunnels;
    // Past one tunnel per tile the grid has nothing left to carve; NaN carves none.
    if (!(count >= 1.0f))
        return 0;
    if (count > static_cast<float>(volume))
        return static_cast<int32_t>(std::min<int64_t>(volume, INT32_MAX));
    // The fraction is dropped: 6.9 gives 6 tunnels.
    return static_cast<int32_t>(count);
}

// Works in three passes: noise marks the cave tiles, CarveTunnels marks more, and one circle is
// cut per marked tile. The blocks are read in the first pass and changed in the last, so no circle
// of this call affects the marking.
void WorldGenerator::CarveCaves(const AABB& box, WorldArea* area, const AreaDescriptor& descriptor) const
{
    // An island without stamps has the empty box.
    if (!area || !box.IsValid())
        return;
    const float edge = descriptor.m_caveTileSize;
    const Vector3 size = box.GetSize();
    // The grid's size as the float division gives it, counted in double first so that a
    // tile size near 0 cannot overflow the count.
    const bool usable = edge > 0.0f && std::isfinite(edge);
    // Rounded up so that the last, partly filled tile still covers the box's edge: 50 units with
    // tiles of 4 make 13 columns, not 12.
    const double columns = usable ? std::ceil(static_cast<double>(size.x / edge)) : 0.0;
    const double rows = usable ? std::ceil(static_cast<double>(size.y / edge)) : 0.0;
    // Written as a negated comparison so that a NaN product is refused too.
    if (!usable || !(columns * rows <= static_cast<double>(MaxCaveTiles)))
    {
        LogError(L"Cave tile size %f of '%s' gives a cave grid of %.0f x %.0f tiles; the island gets no caves",
                 static_cast<double>(edge), descriptor.GetFilePath(), columns, rows);
        return;
    }
    const int32_t nx = static_cast<int32_t>(columns), ny = static_cast<int32_t>(rows);
    DynamicArray2D<NoiseTile> caves;
    caves.Resize(nx, ny);
    // The loops below index by nx and ny, so a grid that did not get this size must not reach
    // them.
    if (!caves.IsInitialized() || caves.GetWidth() != nx || caves.GetHeight() != ny)
        return;
    NoiseTileGenerator().Generate(box.min, edge, descriptor.m_caveTilePower, 1.0f, 0.0f, 0.3f, 1.0f, 0.0f, 0.3f, false,
                                  caves);

    StaticArray2D<NoiseTile>& array = *caves.GetArray();
    for (int32_t y = 0; y < ny; ++y)
    {
        for (int32_t x = 0; x < nx; ++x)
        {
            NoiseTile& tile = array.Get(x, y);
            // Set before the cell lookup, so a tile outside the area stays empty when the loop
            // skips it.
            tile.type = NoiseTileEmpty;
            IntVector2 cell;
            if (!area->GetCellCoords(Vector3(tile.x, tile.y, 0.0f), cell))
                continue;
            // CanBecomeCave limits this marking only. A tunnel follows the noise values and marks
            // the tiles on its way without asking it.
            if (CanBecomeCave(area->GetBlockInstance(cell)) && tile.value > descriptor.m_cavePlacementCutoff)
                tile.type = NoiseTileCave;
        }
    }

    // Tunnels only change tile types, so they have to be complete before the last pass turns the
    // types into circles.
    CarveTunnels(caves, descriptor);

    const float minimum = descriptor.m_minCaveCutoutRadius, maximum = descriptor.m_maxCaveCutoutRadius;
    const float reach = ReachOf(*area);
    // Absolute values, so a large negative radius is refused like a large positive one.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || std::fabs(minimum) > reach || std::fabs(maximum) > reach)
    {
        LogError(L"Cave cut-out radii %f to %f of '%s' reach past the area; the island gets no cut-outs",
                 static_cast<double>(minimum), static_cast<double>(maximum), descriptor.GetFilePath());
        return;
    }
    for (int32_t y = 0; y < ny; ++y)
    {
        for (int32_t x = 0; x < nx; ++x)
        {
            const NoiseTile& tile = array.Get(x, y);
            if (tile.type != NoiseTileCave)
                continue;
            // One draw per cave tile, row by row: radii of 1 to 3 and a draw of 0.25 give 1.5.
            const float radius = minimum + (maximum - minimum) * DrawUnit();
            area->ClearForegroundInCircle(Vector3(tile.x, tile.y, 0.0f), radius);
        }
    }
}

// Starts each tunnel at a random cave tile with at least one side neighbour that is not cave. The
// candidates are gathered anew every time, because the previous tunnel has changed the types.
void WorldGenerator::CarveTunnels(DynamicArray2D<NoiseTile>& caves, const AreaDescriptor& descriptor) const
{
    if (!caves.IsInitialized())
        return;
    StaticArray2D<NoiseTile>& array = *caves.GetArray();
    const int32_t nx = array.GetWidth(), ny = array.GetHeight();
    const int32_t count = TunnelCount(static_cast<int64_t>(nx) * ny, descriptor);
    Vector<IntVector2> candidates;
    for (int32_t tunnel = 0; tunnel < count; ++tunnel)
    {
        candidates.clear();
        // The border is left out, so the four neighbour reads stay in bounds and CarveTunnel
        // accepts every start. A grid narrower or lower than 3 tiles has no candidates.
        for (int32_t x = 1; x <= nx - 2; ++x)
        {
            for (int32_t y = 1; y <= ny - 2; ++y)
            {
                if (array.Get(x, y).type != NoiseTileCave)
                    continue;
                const bool enclosed = array.Get(x + 1, y).type == NoiseTileCave &&
                                      array.Get(x - 1, y).type == NoiseTileCave &&
                                      array.Get(x, y + 1).type == NoiseTileCave &&
                                      array.Get(x, y - 1).type == NoiseTileCave;
                if (!enclosed)
                    candidates.push_back(IntVector2(x, y));
            }
        }
        // Without a candidate no type can change any more, so the remaining tunnels would find
        // none either.
        if (candidates.empty())
            return;
        // A single candidate is taken without a draw, which later draws depend on.
        const IntVector2 start =
            (candidates.size() == 1) ? candidates[0] : candidates[static_cast<size_t>(RandomNext()) % candidates.size()];
        CarveTunnel(start.x, start.y, descriptor.m_maxTunnelLength, caves);
    }
}

// Walks from tile to tile over the noise, marking each as cave and moving to the neighbour with
// the lowest or highest value. The start counts as a step: with 3 steps, the start and two further
// tiles are marked. The walk ends early at the border or when its tries run out.
void WorldGenerator::CarveTunnel(int32_t x, int32_t y, int32_t steps, DynamicArray2D<NoiseTile>& caves) const
{
    if (!caves.IsInitialized())
        return;
    StaticArray2D<NoiseTile>& array = *caves.GetArray();
    const int32_t nx = array.GetWidth(), ny = array.GetHeight();
    // The order decides ties: if all eight values are equal, the lowest search ends at (-1, -1)
    // and the highest stays at (1, 1).
    static const IntVector2 neighbours[8] = {IntVector2(1, 1),  IntVector2(0, 1),  IntVector2(-1, 1), IntVector2(1, 0),
                                             IntVector2(-1, 0), IntVector2(1, -1), IntVector2(0, -1), IntVector2(-1, -1)};
    bool seekLowest = true;
    int32_t tries = TunnelTries;
    while (steps > 0 && tries > 0)
    {
        // Checked before marking, so tunnels never open a border tile and all eight neighbours
        // exist.
        if (x < 1 || x >= nx - 1 || y < 1 || y >= ny - 1)
            return;
        array.Get(x, y).type = NoiseTileCave;
        IntVector2 chosen(x + neighbours[0].x, y + neighbours[0].y);
        float chosenValue = array.Get(chosen).value;
        for (int32_t k = 1; k < 8; ++k)
        {
            const IntVector2 next(x + neighbours[k].x, y + neighbours[k].y);
            const float value = array.Get(next).value;
            // Lowest: a later neighbour wins a tie; highest: the earlier one keeps it.
            if (seekLowest ? (value <= chosenValue) : (value > chosenValue))
            {
                chosen = next;
                chosenValue = value;
            }
        }
        // The pick is cave already, so the walk stays put and looks for the opposite extreme. This
        // costs a try but no step.
        if (array.Get(chosen).type == NoiseTileCave)
        {
            --tries;
            seekLowest = !seekLowest;
            continue;
        }
        x = chosen.x;
        y = chosen.y;
        // Each move restores the full number of tries but keeps the current search direction.
        tries = TunnelTries;
        --steps;
    }
}
