/*
 * Finds where an object fits on a run of surface spots, places it there and takes the used spots
 * out. PlaceObject asks FindRanges for stretches that are wide and high enough, picks one, picks a
 * window from it, creates the object over the window's middle and lets RemoveSpots cut the window
 * away. The result tells the caller what is left of the section, and after a split the caller
 * takes over the new right-hand section.
 */
#include "Game/Generation/Placers/FlatPlacementSection.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Placers/ObjectPlacementInfo.h"
#include "Game/World/GameWorld.h"

IntRangeList FlatPlacementSection::FindRanges(int32_t minCount, float minClearance) const
{
    IntRangeList ranges;
    const int32_t count = static_cast<int32_t>(m_spots.size());
    int32_t runStart = -1;
    // The loop runs one step past the end, where fits is false, so a run that reaches the last
    // spot is closed too. Clearances 3, 3, 1, 4 with minClearance 2 and minCount 2 give [0, 2)
    // alone.
    for (int32_t i = 0; i <= count; ++i)
    {
        const bool fits = i < count && m_spots[static_cast<size_t>(i)].clearance >= minClearance;
        if (fits && runStart < 0)
            runStart = i;
        if (!fits && runStart >= 0)
        {
            if (i - runStart >= minCount)
            {
                ASSERT(IsValidRange(runStart, i), L"Invalid placement range");
                ranges.push_back(IntRange{runStart, i});
            }
            runStart = -1;
        }
    }
    return ranges;
}

FlatPlacementSection::Result FlatPlacementSection::PlaceObject(const ObjectPlacementInfo& info, GameWorld* world,
                                                               float direction, FlatPlacementSection*& split)
{
    split = nullptr;
    if (m_spots.empty())
    {
        ASSERT(false, L"Placement section is empty");
        return NothingPlaced;
    }
    const int32_t n = info.GetWidthInCells();
    if (static_cast<int64_t>(m_spots.size()) < n)
        return NothingPlaced;
    const IntRangeList ranges = FindRanges(n, info.minHeight);
    if (ranges.empty())
        return NothingPlaced;
    const IntRange range =
        ranges.size() == 1 ? ranges[0] : ranges[static_cast<size_t>(RandomNext()) % ranges.size()];

    int32_t start = range.first, end = range.second;
    // A range of exactly n spots is used whole, without a draw. In a wider one, [2, 10) with n 3
    // and centre 9 gives [8, 11), which is moved back to [7, 10).
    if (range.second - range.first > n)
    {
        const int32_t centre = RandomInt(range.first, range.second - 1);
        start = centre - n / 2;
        end = start + n;
        // Held against the section's first spot, not the range's: near the left end the
        // window may begin before the range.
        if (start < 0)
        {
            start = 0;
            end = n;
        }
        else if (end > range.second)
        {
            end = range.second;
            start = end - n;
        }
    }
    if (!IsValidRange(start, end))
    {
        ASSERT(false, L"Invalid placement range");
        return NothingPlaced;
    }

    const PlacementSpot& first = m_spots[static_cast<size_t>(start)];
    const PlacementSpot& last = m_spots[static_cast<size_t>(end - 1)];
    // One draw serves all three axes, so the offset lies on the line between the two limits.
    const float t = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    const Vector3 offset = info.perspectiveOffsetMin + (info.perspectiveOffsetMax - info.perspectiveOffsetMin) * t;
    // The object stands midway between the window's outer spots; its depth comes from the offset
    // alone.
    const Vector3 position(0.5f * (first.position.x + last.position.x) + offset.x,
                           0.5f * (first.position.y + last.position.y) + offset.y, offset.z);
    const Vector2 normal(0.0f, direction);
    WorldArea* grid = world ? world->GetCurrentArea() : nullptr;
    if (!info.isPlaceable)
        CreateObjectAt(world, position, normal, info.objectName, grid);
    else
        PlaceObjectThroughItem(world, position, normal, info.objectName, true, grid);
    return RemoveSpots(start, end, split);
}

FlatPlacementSection::Result FlatPlacementSection::RemoveSpots(int32_t start, int32_t end,
                                                               FlatPlacementSection*& split)
{
    split = nullptr;
    if (!IsValidRange(start, end))
    {
        ASSERT(false, L"Invalid placement range");
        return NothingPlaced;
    }
    const size_t count = m_spots.size();
    if (start == 0 && static_cast<size_t>(end) == count)
    {
        m_spots.clear();
        return Emptied;
    }
    if (start == 0)
    {
        m_spots.erase(m_spots.begin(), m_spots.begin() + end);
        return Shrunk;
    }
    if (static_cast<size_t>(end) == count)
    {
        m_spots.resize(static_cast<size_t>(start));
        return Shrunk;
    }
    FlatPlacementSection* right = ENGINE_NEW FlatPlacementSection();
    // The spots behind the window must be copied before the resize below drops them. Without a new
    // section they go with the window, and the result is Shrunk.
    if (right)
        right->m_spots.assign(m_spots.begin() + end, m_spots.end());
    m_spots.resize(static_cast<size_t>(start));
    if (!right)
        return Shrunk;
    split = right;
    return Split;
}
