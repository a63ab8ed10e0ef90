#include "Game/GameObject/Island/Building.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/WorldArea.h"

namespace
{
const IntVector2 Neighbours[4] = {IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, -1), IntVector2(0, 1)};
} // namespace

bool CanAttachPlaceableToBlockType(uint8_t type)
{
    if (type == IronSpikesType)
        return false;
    if (IsSolidBlockType(type) && type != SolidPlaceableType)
        return true;
    if (type == NonSolidConstructionPlaceableType || IsPlatformBlockType(type))
        return true;
    return IsSupportBlockType(type);
}

Building::Building(const IntVector2& cell, WorldArea* owner) : m_owner(owner), m_origin(cell)
{
    m_occupancy.Resize(1, 1);
    if (m_occupancy.IsInitialized())
        At(IntVector2(0, 0)) = MemberBit;
}

bool Building::ContainsCell(const IntVector2& local) const
{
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
    int32_t index = -1;
    if (value.IsPlaceableOrReservedCell() && m_owner && m_owner->IsValidCellCoords(cell))
        index = m_owner->GetPlaceableIndex(cell);
    InsertCell(cell, index);
}

IntVector2 Building::Grow(const IntVector2& local)
{
    const IntVector2 shift = m_occupancy.Expand(local, local + IntVector2(1, 1));
    m_origin += shift;
    return local - shift;
}

void Building::InsertCell(const IntVector2& cell, int32_t placeableIndex)
{
    if (!m_occupancy.IsInitialized())
        return;
    IntVector2 local = cell - m_origin;
    if (!ContainsCell(local))
    {
        local = Grow(local);
        if (!IsInside(local))
            return;
        At(local) = static_cast<uint8_t>(At(local) | MemberBit);
        ++m_cellCount;
    }
    if (placeableIndex != -1)
        At(local) = static_cast<uint8_t>(At(local) | PlaceableBit);
}

void Building::ClearVisited()
{
    StaticArray2D<uint8_t>* array = m_occupancy.GetArray();
    if (!array)
        return;
    uint8_t* data = array->GetData();
    const int64_t count = static_cast<int64_t>(array->GetWidth()) * array->GetHeight();
    for (int64_t i = 0; i < count; ++i)
        data[i] = static_cast<uint8_t>(data[i] & ~VisitedBit);
}

bool Building::FloodRegion(const IntVector2& start, Vector<IntVector2>& stack, int32_t& regionSize)
{
    if (!ContainsCell(start) || (At(start) & VisitedBit) != 0)
        return false;
    stack.clear();
    stack.push_back(start);
    regionSize = 0;
    while (!stack.empty())
    {
        const IntVector2 p = stack.back();
        stack.pop_back();
        if (!ContainsCell(p))
            continue;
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
        const uint8_t byte = At(p);
        At(p) = static_cast<uint8_t>((byte & ~MemberBit) | VisitedBit);
        const IntVector2 areaCell = m_origin + p;
        int32_t index = -1;
        if ((byte & PlaceableBit) != 0 && m_owner && m_owner->IsValidCellCoords(areaCell))
            index = m_owner->GetPlaceableIndex(areaCell);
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
    At(local) = static_cast<uint8_t>(At(local) & ~MemberBit);
    --m_cellCount;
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
            FloodRegion(neighbour, stack, m_cellCount);
            found = true;
            continue;
        }
        // A region the first fill did not reach: a building of its own.
        Building* piece = ENGINE_NEW Building(m_origin + neighbour, m_owner);
        if (!piece)
            continue;
        MoveRegionTo(stack, neighbour, *piece);
        pieces.push_back(piece);
    }
}

void Building::Absorb(const Building& other)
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
            IntVector2 local = other.m_origin + otherLocal - m_origin;
            if (ContainsCell(local))
            {
                ASSERT(false, L"Block collision found when combining buildings.");
                continue;
            }
            local = Grow(local);
            if (!IsInside(local))
                continue;
            At(local) = byte;
            ++m_cellCount;
        }
    }
}
