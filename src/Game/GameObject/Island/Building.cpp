/*
 * Keeps a set of edge-connected grid cells as a byte map over a bounding box, plus the cluster
 * linking their placeables. Insertion grows the box; removal flood-fills what is left and splits
 * cut-off parts into new buildings; absorption merges two maps and clusters. Girder pruning walks
 * the box a limited number of cells per call and takes out at most one girder. Local coordinates
 * count from m_origin, so they go stale whenever Grow moves it. The visited bits are scratch space
 * shared by the fills and must be cleared before a new series of fills.
 */
#include "Game/GameObject/Island/Building.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <algorithm>
#include <climits>

namespace
{
// Cells connect along edges only; two cells touching at a corner are separate parts.
const IntVector2 Neighbours[4] = {IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, -1), IntVector2(0, 1)};
} // namespace

bool CanAttachPlaceableToBlockType(uint8_t type)
{
    if (type == IronSpikesType)
        return false;
    // SolidPlaceableType is solid but falls through every test to false, whereas types 6, 10 and
    // 11 return true here.
    if (IsSolidBlockType(type) && type != SolidPlaceableType)
        return true;
    // These are not solid, yet they still carry an attachment.
    if (type == NonSolidConstructionPlaceableType || IsPlatformBlockType(type))
        return true;
    return IsSupportBlockType(type);
}

Building::Building(const IntVector2& cell, WorldArea* owner)
    : m_owner(owner), m_cluster(PlaceableCluster::Create(owner)), m_origin(cell), m_scanCursor(cell)
{
    m_occupancy.Resize(1, 1);
    // Without a store the building has no box, and InsertCell ignores later cells.
    if (!m_occupancy.IsInitialized())
        return;
    m_width = m_height = 1;
    At(IntVector2(0, 0)) = MemberBit;
    // A placeable that starts a building is linked at once: a one-cell engine standing
    // alone would otherwise belong to no network.
    if (!m_owner || !m_owner->IsValidCellCoords(cell))
        return;
    const int32_t index = m_owner->GetPlaceableSlots().GetIndex(cell);
    if (PlaceableObject* placeable = PlaceableAtIndex(index))
    {
        At(IntVector2(0, 0)) = static_cast<uint8_t>(MemberBit | PlaceableBit);
        LinkPlaceable(placeable);
    }
}

Building::~Building()
{
    if (!m_cluster)
        return;
    // No placeable keeps a link to the network that goes now.
    if (m_owner)
    {
        // Walks every slot of the area, so the cost follows the area's slot count and not the
        // building's size.
        for (PlaceableObject* placeable : m_owner->GetPlaceableSlots().GetSlots())
            if (placeable && placeable->GetCluster() == m_cluster)
                m_cluster->RemovePlaceable(placeable);
    }
    delete m_cluster;
    m_cluster = nullptr;
}

void Building::Clear()
{
    // Empties the network only; the cell map, box and origin stay as they are.
    if (m_cluster)
        m_cluster->Clear();
}

PlaceableObject* Building::PlaceableAtIndex(int32_t index) const
{
    // A negative index is how callers say that a cell has no placeable.
    if (!m_owner || index < 0)
        return nullptr;
    const Vector<PlaceableObject*>& placeables = m_owner->GetPlaceableSlots().GetSlots();
    return static_cast<size_t>(index) < placeables.size() ? placeables[static_cast<size_t>(index)] : nullptr;
}

void Building::LinkPlaceable(PlaceableObject* placeable)
{
    // The membership test lets InsertCell be repeated for a cell without adding its placeable
    // twice.
    if (!m_cluster || !placeable || m_cluster->ContainsComponent(placeable))
        return;
    m_cluster->AddPlaceable(placeable);
}

bool Building::ContainsCell(const IntVector2& local) const
{
    // The box may contain holes, so being inside it is not enough; the bounds test also guards the
    // read of the map.
    return IsInside(local) && (At(local) & MemberBit) != 0;
}

bool Building::IsAdjacent(const IntVector2& cell) const
{
    for (const IntVector2& step : Neighbours)
        if (ContainsAreaCell(cell + step))
            return true;
    return false;
}

void Building::AddBlockCell(const IntVector2& cell, BlockInstance value)
{
    // Stays -1 for a plain block, which tells InsertCell to leave the placeable bit and the
    // network alone.
    int32_t index = -1;
    if (value.IsPlaceableOrReservedCell() && m_owner && m_owner->IsValidCellCoords(cell))
        index = m_owner->GetPlaceableSlots().GetIndex(cell);
    InsertCell(cell, index);
}

namespace
{
// The store's range along one axis for a box growing to [low, high) (store coordinates),
// the store holding [0, size): a side that must move moves by the box's new length more,
// so a box growing cell by cell is copied a logarithmic number of times.
void PadStoreRange(int64_t& low, int64_t& high, int32_t size)
{
    // Example: a store of 4 cells, [0, 4), and a box growing to [-1, 4). The length is 5, so low
    // becomes -6 and high stays 4. The store then has 10 cells, and the next five cells to the
    // left need no copy.
    const int64_t spare = high - low;
    if (low < 0)
        low -= spare;
    if (high > size)
        high += spare;
}

// Stores past this many cells grow only by what they are asked.
constexpr int64_t MaxPaddedStoreCells = int64_t(1) << 28;
} // namespace

IntVector2 Building::Grow(const IntVector2& local)
{
    // The result is the cell's local coordinate after growing. On failure the argument comes back
    // unchanged and still outside the box, so callers must test IsInside afterwards.
    if (!m_occupancy.IsInitialized() || IsInside(local))
        return local;
    // The box's new corners, local.
    const int64_t minX = std::min(local.x, 0), minY = std::min(local.y, 0);
    // The upper corners are exclusive, and 64-bit arithmetic keeps the added 1 from overflowing.
    // Including the old width means the box never shrinks here.
    const int64_t maxX = std::max<int64_t>(static_cast<int64_t>(local.x) + 1, m_width);
    const int64_t maxY = std::max<int64_t>(static_cast<int64_t>(local.y) + 1, m_height);
    if (!CHECK(maxX - minX <= INT32_MAX && maxY - minY <= INT32_MAX, L"Array of %.0f x %.0f cells is too large",
               static_cast<double>(maxX - minX), static_cast<double>(maxY - minY)))
        return local;
    // The same in store coordinates; the store grows only when they leave it.
    int64_t lowX = minX + m_storageOffset.x, lowY = minY + m_storageOffset.y;
    int64_t highX = maxX + m_storageOffset.x, highY = maxY + m_storageOffset.y;
    const int32_t storeWidth = m_occupancy.GetWidth(), storeHeight = m_occupancy.GetHeight();
    if (lowX < 0 || lowY < 0 || highX > storeWidth || highY > storeHeight)
    {
        int64_t padLowX = lowX, padHighX = highX, padLowY = lowY, padHighY = highY;
        PadStoreRange(padLowX, padHighX, storeWidth);
        PadStoreRange(padLowY, padHighY, storeHeight);
        // The padded store covers both the old store and the padded range.
        const int64_t padWidth = std::max<int64_t>(padHighX, storeWidth) - std::min<int64_t>(padLowX, 0);
        const int64_t padHeight = std::max<int64_t>(padHighY, storeHeight) - std::min<int64_t>(padLowY, 0);
        // Both sides are checked against INT32_MAX first, so their product fits in 64 bits. Past
        // the limit the unpadded range is used.
        if (padWidth <= INT32_MAX && padHeight <= INT32_MAX && padWidth * padHeight <= MaxPaddedStoreCells)
        {
            lowX = padLowX;
            highX = padHighX;
            lowY = padLowY;
            highY = padHighY;
        }
        // New store cells are 0; the old ones move by -storeShift.
        const auto clamp = [](int64_t value) {
            // Saturates, because a plain narrowing cast could wrap to a coordinate on the wrong
            // side.
            return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(value, INT32_MIN), INT32_MAX));
        };
        const IntVector2 storeShift =
            m_occupancy.Expand(IntVector2(clamp(lowX), clamp(lowY)), IntVector2(clamp(highX), clamp(highY)));
        // Must follow the moved contents even if the box then stays as it was. With a shift of -6,
        // an offset of 0 becomes 6.
        m_storageOffset -= storeShift;
        const int64_t fromX = minX + m_storageOffset.x, fromY = minY + m_storageOffset.y;
        // The store could not grow (reported): the box stays.
        if (fromX < 0 || fromY < 0 || maxX + m_storageOffset.x > m_occupancy.GetWidth() ||
            maxY + m_storageOffset.y > m_occupancy.GetHeight())
            return local;
    }
    const IntVector2 shift(static_cast<int32_t>(minX), static_cast<int32_t>(minY));
    m_width = static_cast<int32_t>(maxX - minX);
    m_height = static_cast<int32_t>(maxY - minY);
    if (shift.x != 0 || shift.y != 0)
    {
        // Example: with the origin at x = 10, a cell at x = 8 has local -2. The origin becomes 8,
        // the width grows by 2 and the cell's new local is 0. Adding the same shift to the storage
        // offset keeps the old cells on their bytes.
        m_origin += shift;
        m_storageOffset += shift;
        // The box has changed, so the girder scan starts over from its new corner.
        m_scanCursor = m_origin;
    }
    return local - shift;
}

void Building::TrimStorage()
{
    // Nothing to do without a box, or when the store already matches it exactly.
    if (!m_occupancy.IsInitialized() || m_width <= 0 || m_height <= 0 ||
        (m_storageOffset.x == 0 && m_storageOffset.y == 0 &&
                                         m_occupancy.GetWidth() == m_width && m_occupancy.GetHeight() == m_height))
        return;
    StaticArray2D<uint8_t> trimmed(m_width, m_height);
    if (trimmed.GetWidth() != m_width || trimmed.GetHeight() != m_height)
        return; // reported; the larger store stays
    for (int32_t y = 0; y < m_height; ++y)
    {
        const uint8_t* row = &At(IntVector2(0, y));
        std::copy(row, row + m_width, &trimmed.Get(0, y));
    }
    StaticArray2D<uint8_t>& store = *m_occupancy.GetArray();
    store = trimmed;
    // The box now begins at the store's first cell; keeping the old offset would read the wrong
    // bytes.
    m_storageOffset = IntVector2(0, 0);
    if (store.GetWidth() != m_width || store.GetHeight() != m_height)
    {
        // The copy could not be made (reported): no box is left rather than a wrong one.
        m_width = 0;
        m_height = 0;
    }
}

void Building::InsertCell(const IntVector2& cell, int32_t placeableIndex)
{
    if (!m_occupancy.IsInitialized())
        return;
    IntVector2 local = cell - m_origin;
    // A cell that is already a member is not counted again, but its placeable may still be linked
    // below.
    if (!ContainsCell(local))
    {
        // Growing may move the origin, so the old local coordinate must be replaced before the map
        // is touched.
        local = Grow(local);
        if (!IsInside(local))
            return;
        At(local) = static_cast<uint8_t>(At(local) | MemberBit);
        ++m_cellCount;
        m_scanCursor = m_origin;
    }
    // Reset even for a known member, so the next pruning call scans again.
    m_fruitlessCells = 0;
    if (placeableIndex == -1)
        return;
    At(local) = static_cast<uint8_t>(At(local) | PlaceableBit);
    LinkPlaceable(PlaceableAtIndex(placeableIndex));
}

void Building::ClearVisited()
{
    if (!m_occupancy.IsInitialized())
        return;
    // Only the box: the store's other cells are 0.
    for (int32_t y = 0; y < m_height; ++y)
    {
        uint8_t* row = &At(IntVector2(0, y));
        for (int32_t x = 0; x < m_width; ++x)
            row[x] = static_cast<uint8_t>(row[x] & ~VisitedBit);
    }
}

// Tells whether a cell outside the building can hold it up, by its foreground or else by its
// background. A cell outside the area holds nothing.
bool Building::IsSupport(const IntVector2& areaCell) const
{
    if (!m_owner || !m_owner->IsValidCellCoords(areaCell))
        return false;
    const BlockInstance value = m_owner->GetBlockInstance(areaCell);
    if (CanAttachPlaceableToBlockType(value.GetForegroundType()))
        return true;
    const uint8_t background = value.GetBackgroundType();
    // Empty, girder and broken backgrounds (1 to 3) give no support; a wood background (4) does.
    return background < BackgroundEmptyType || background > BackgroundBrokenBlockType;
}

bool Building::FloodRegion(const IntVector2& start, Vector<IntVector2>& stack, int32_t& regionSize,
                           int32_t& supportCount)
{
    // A false return leaves both counters untouched, so callers may read them only after true.
    if (!ContainsCell(start) || (At(start) & VisitedBit) != 0)
        return false;
    stack.clear();
    stack.push_back(start);
    regionSize = 0;
    supportCount = 0;
    while (!stack.empty())
    {
        const IntVector2 p = stack.back();
        stack.pop_back();
        if (!ContainsCell(p))
        {
            // Counts contacts, not distinct cells: a support touching two members of the region is
            // counted twice. IsGirderNeeded only asks whether the count is above zero.
            if (IsSupport(m_origin + p))
                ++supportCount;
            continue;
        }
        // A cell can be pushed by several neighbours before it is popped, so this test keeps it
        // from being counted twice.
        if ((At(p) & VisitedBit) != 0)
            continue;
        ++regionSize;
        At(p) = static_cast<uint8_t>(At(p) | VisitedBit);
        for (const IntVector2& step : Neighbours)
            stack.push_back(p + step);
    }
    return true;
}

void Building::MoveRegionTo(Vector<IntVector2>& stack, const IntVector2& start, Building& target)
{
    stack.clear();
    stack.push_back(start);
    while (!stack.empty())
    {
        const IntVector2 p = stack.back();
        stack.pop_back();
        if (!ContainsCell(p) || (At(p) & VisitedBit) != 0)
            continue;
        // Read before the member bit is cleared, as the placeable bit decides whether the target
        // links anything.
        const uint8_t byte = At(p);
        // Cells leave this building without lowering m_cellCount; RemoveCell has already set the
        // count to the part that stays.
        At(p) = static_cast<uint8_t>((byte & ~MemberBit) | VisitedBit);
        const IntVector2 areaCell = m_origin + p;
        int32_t index = -1;
        if ((byte & PlaceableBit) != 0 && m_owner && m_owner->IsValidCellCoords(areaCell))
            index = m_owner->GetPlaceableSlots().GetIndex(areaCell);
        target.InsertCell(areaCell, index);
        for (const IntVector2& step : Neighbours)
            stack.push_back(p + step);
    }
}

void Building::RemoveCell(const IntVector2& cell, Vector<Building*>& pieces)
{
    const IntVector2 local = cell - m_origin;
    if (!ContainsCell(local))
        return;
    // The placeable is found through the owner's slots, so it can be unlinked only while its slot
    // still holds it.
    if (m_cluster && m_owner && m_owner->IsValidCellCoords(cell))
        if (PlaceableObject* placeable = PlaceableAtIndex(m_owner->GetPlaceableSlots().GetIndex(cell)))
            m_cluster->RemovePlaceable(placeable);
    // The bit must go before the fills, or they would pass through the removed cell and find
    // everything still connected.
    At(local) = static_cast<uint8_t>(At(local) & ~MemberBit);
    --m_cellCount;
    m_fruitlessCells = 0;
    ClearVisited();

    bool found = false;
    Vector<IntVector2> stack;
    for (const IntVector2& step : Neighbours)
    {
        const IntVector2 neighbour = local + step;
        if (!ContainsCell(neighbour) || (At(neighbour) & VisitedBit) != 0)
            continue;
        if (!found)
        {
            int32_t supportCount = 0;
            // The fill writes the region's size straight into m_cellCount. Removing the middle of
            // a row of 7 leaves 6 cells; the left neighbour is tried first, its region of 3 stays
            // here, and the other 3 become a new piece.
            FloodRegion(neighbour, stack, m_cellCount, supportCount);
            found = true;
            continue;
        }
        // A region the first fill did not reach: a building of its own, steered the way
        // this one was.
        Building* piece = ENGINE_NEW Building(m_origin + neighbour, m_owner);
        if (!piece)
            continue;
        MoveRegionTo(stack, neighbour, *piece);
        if (m_cluster && piece->m_cluster)
            piece->m_cluster->SetControllerMoveDirection(m_cluster->GetControllerMoveDirection());
        // New buildings are handed over through this list; nothing here keeps another pointer to
        // them.
        pieces.push_back(piece);
    }
}

void Building::Absorb(Building& other)
{
    const int32_t width = other.GetWidth(), height = other.GetHeight();
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const IntVector2 otherLocal(x, y);
            const uint8_t byte = other.At(otherLocal);
            if ((byte & MemberBit) == 0)
                continue;
            // Goes through area coordinates: cell (0, 0) of a building at (12, 5) is local (2, 0)
            // in one at (10, 5). It is worked out afresh for each cell because Grow may have moved
            // m_origin.
            IntVector2 local = other.m_origin + otherLocal - m_origin;
            if (ContainsCell(local))
            {
                ASSERT(false, L"Block collision found when combining buildings.");
                continue;
            }
            local = Grow(local);
            if (!IsInside(local))
                continue;
            // Copies the placeable bit along with membership. A visited bit may come too, which
            // has no effect because RemoveCell and IsGirderNeeded clear the marks before filling.
            At(local) = byte;
            m_scanCursor = m_origin;
            ++m_cellCount;
        }
    }
    m_fruitlessCells = 0;
    if (!m_cluster || !other.m_cluster)
        return;
    m_cluster->TakeComponentsFrom(*other.m_cluster);
    // The other placeables of the absorbed building follow: its network goes with it.
    if (!m_owner)
        return;
    // Relinking has to happen while the other building still exists, since its destructor unlinks
    // whatever still points to its cluster.
    for (PlaceableObject* placeable : m_owner->GetPlaceableSlots().GetSlots())
        if (placeable && placeable->GetCluster() == other.m_cluster)
            m_cluster->AddPlaceable(placeable);
}

void Building::NoteCellChanged(const IntVector2& cell)
{
    // A cell's exposure reads its eight neighbours and the fills read the cells beside
    // the members: a change within one cell of the box can change what a scan finds.
    const IntVector2 local = cell - m_origin;
    // The box is widened by one cell on each side: with a width of 4, local x from -1 to 4 counts.
    if (local.x >= -1 && local.y >= -1 && local.x <= GetWidth() && local.y <= GetHeight())
        m_fruitlessCells = 0;
}

bool Building::IsGirderNeeded(const IntVector2& local)
{
    if (!IsInside(local))
        return true;
    ClearVisited();
    // Marking the cell visited makes the fills treat it as removed without touching its member bit
    // or the cell count.
    At(local) = static_cast<uint8_t>(At(local) | VisitedBit);
    Vector<IntVector2> stack;
    int32_t regionSize = 0, supportCount = 0;
    for (const IntVector2& step : Neighbours)
    {
        if (!FloodRegion(local + step, stack, regionSize, supportCount))
            continue;
        // One fill is enough. The cell can go only if the first region found holds all other
        // members and touches a support. In a building of 9 cells, a region of 5 means 3 would be
        // cut off, so the girder is needed.
        return !(regionSize == m_cellCount - 1 && supportCount > 0);
    }
    // No neighbour is a member, so there is nothing to test and the girder is kept.
    return true;
}

void Building::AdvanceCursorUnchanged()
{
    const int32_t width = GetWidth(), height = GetHeight();
    const int64_t total = static_cast<int64_t>(width) * height;
    // The cursor's row-by-row position in the box, the same order in which PruneGirders walks.
    const int64_t at = static_cast<int64_t>(m_scanCursor.y - m_origin.y) * width + (m_scanCursor.x - m_origin.x);
    // A scan that would reach the end of the box leaves its cursor at the origin, and so does
    // this.
    if (width <= 0 || at < 0 || at >= total || total - at <= MaxScanCells)
    {
        m_scanCursor = m_origin;
        return;
    }
    const int64_t next = at + MaxScanCells;
    // Turns the position back into a cell: with a width of 10, position 23 is column 3 of row 2.
    m_scanCursor = m_origin + IntVector2(static_cast<int32_t>(next % width), static_cast<int32_t>(next / width));
}

void Building::PruneGirders()
{
    if (!m_owner || !m_occupancy.IsInitialized())
        return;
    const int32_t width = GetWidth(), height = GetHeight();
    const int64_t total = static_cast<int64_t>(width) * height;
    // Nothing changed since every cell of the box was examined without a removal: a scan
    // would find nothing again, and only its cursor moves.
    if (m_skipFruitlessScans && m_fruitlessCells >= total)
    {
        AdvanceCursorUnchanged();
        return;
    }
    IntVector2 cursor = m_scanCursor;
    // The box may have changed since the cursor was saved; a cursor outside it restarts at the
    // corner.
    if (cursor.x < m_origin.x || cursor.y < m_origin.y || cursor.x >= m_origin.x + width ||
        cursor.y >= m_origin.y + height)
        cursor = m_origin;
    int32_t counter = 0;
    while (true)
    {
        // Tested before the cell is looked at, so the saved cursor is the first cell not yet
        // examined.
        if (++counter > MaxScanCells)
        {
            m_scanCursor = cursor;
            return;
        }
        if (m_owner->IsValidCellCoords(cursor) &&
            m_owner->GetBlockInstance(cursor).GetBackgroundType() == BackgroundGirderType)
        {
            // An exposed girder goes without the connection test, even if it joins two parts. The
            // flood fill runs only when both exposure tests fail.
            if (m_owner->IsCellMostlyExposed(cursor) || m_owner->IsCellExposedCorner(cursor) ||
                !IsGirderNeeded(cursor - m_origin))
            {
                // Saved before the block changes, so that a cursor reset during that call is not
                // overwritten afterwards.
                m_scanCursor = cursor;
                m_owner->SetBlockType(cursor, 0, BackgroundEmptyType, true, false, false);
                // One removal ends the call, because the cell count and connections the tests
                // relied on may no longer hold.
                return;
            }
        }
        ++m_fruitlessCells;
        if (++cursor.x >= m_origin.x + width)
        {
            cursor.x = m_origin.x;
            if (++cursor.y >= m_origin.y + height)
            {
                // The call ends at the last cell even with scan budget left; the next one begins
                // again at the origin.
                m_scanCursor = m_origin;
                return;
            }
        }
    }
}
