/*
 * Chooses the region and outer wall through which a dungeon is entered. Apply shuffles the group
 * and tests one region at a time, asking FindEntranceWall about its four sides, until a wall turns
 * up. That region is marked as the entrance and the wall is handed back through the reference. If
 * no region has such a wall, one is still chosen, but without a wall.
 */
#include "Game/Generation/Dungeon/Strategies/DungeonEntranceSelector.h"

#include "Core/Math/Random.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

namespace
{
// The first exterior wall of the side that is not a corner and is wide enough to pass.
RegionConnection* FindEntranceWall(const DungeonGenerationSettings& settings, const RegionConnectionSet& side)
{
    for (RegionConnection* connection : side.GetConnections())
    {
        if (connection->IsCorner())
            continue;
        // A region on both sides makes this an inner wall.
        if (connection->m_regionA && connection->m_regionB)
            continue;
        if (connection->IsWideEnoughToPass(settings))
            return connection;
    }
    return nullptr;
}
} // namespace

GenerationRegion* DungeonEntranceSelector::Apply(const DungeonGenerationSettings& settings,
                                                 Vector<GenerationRegion*>& group, RegionConnection*& entrance)
{
    // Cleared first, so the caller reads null both for an empty group and when no wall is found.
    entrance = nullptr;
    if (group.empty())
        return nullptr;
    ShuffleVector(group);
    GenerationRegion* answer = nullptr;
    for (GenerationRegion* region : group)
    {
        RegionConnection* wall = nullptr;
        const bool leftFirst = RandomNext() % 2 == 0;
        wall = FindEntranceWall(settings, region->m_sides[leftFirst ? GenerationRegion::LeftSide
                                                                    : GenerationRegion::RightSide]);
        if (!wall)
            wall = FindEntranceWall(settings, region->m_sides[leftFirst ? GenerationRegion::RightSide
                                                                        : GenerationRegion::LeftSide]);
        if (!wall)
        {
            // This second draw is made only when left and right both fail, so a region uses one or
            // two random numbers depending on its walls.
            const bool topFirst = RandomNext() % 2 == 0;
            wall = FindEntranceWall(settings, region->m_sides[topFirst ? GenerationRegion::TopSide
                                                                       : GenerationRegion::BottomSide]);
            if (!wall)
                wall = FindEntranceWall(settings, region->m_sides[topFirst ? GenerationRegion::BottomSide
                                                                           : GenerationRegion::TopSide]);
        }
        if (wall)
        {
            // Without the tunnel setting the wall keeps its type but is still reported as the
            // entrance.
            if (settings.m_placeEntranceTunnel)
                wall->m_type = settings.m_connectionProbabilities.Select();
            entrance = wall;
            answer = region;
            break;
        }
    }
    // The group was shuffled above, so its front is a random region; entrance stays null.
    if (!answer)
        answer = group.front();
    answer->m_type = EntranceType;
    return answer;
}
