/*
 * Walks the regions depth first and opens a wall into each one it newly reaches. Apply gathers a
 * region's closed walls with CollectCandidates, shuffles them and lets the derived class's
 * ChooseCandidate pick one at a time; NoCandidate ends that region and drops back to the one
 * before it. The visited list is shared with the caller, so regions already in it are not entered,
 * except the starting one, which is not checked.
 */
#include "Game/Generation/Dungeon/Strategies/ConnectionPlacer.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

#include <algorithm>

Vector<ConnectionPlacer::Candidate> ConnectionPlacer::CollectCandidates(const DungeonGenerationSettings& settings,
                                                                        const GenerationRegion* region)
{
    Vector<Candidate> candidates;
    for (int32_t side = 0; side < GenerationRegion::SideCount; ++side)
    {
        for (RegionConnection* connection : region->m_sides[side].GetConnections())
        {
            const int32_t type = connection->m_type;
            if (type == CornerConnectionType || type == EmptyConnectionType || type == DoorConnectionType ||
                type == TreasureDoorConnectionType || type == OpeningConnectionType || type == ColumnsConnectionType)
                continue;
            if (!connection->IsWideEnoughToPass(settings))
                continue;
            bool attached = false;
            if (!connection->GetOtherRegion(region, attached))
                continue;
            candidates.push_back(Candidate{connection, side});
        }
    }
    return candidates;
}

bool ConnectionPlacer::IsVisited(const Vector<GenerationRegion*>& visited, const GenerationRegion* region)
{
    return std::find(visited.begin(), visited.end(), region) != visited.end();
}

void ConnectionPlacer::Apply(const DungeonGenerationSettings& settings, GenerationRegion* region,
                             Vector<GenerationRegion*>& visited)
{
    if (!region)
        return;
    struct Frame
    {
        GenerationRegion* region;
        Vector<Candidate> candidates;
    };
    Vector<Frame> stack;
    auto enter = [&](GenerationRegion* entered) {
        visited.push_back(entered);
        Frame frame{entered, CollectCandidates(settings, entered)};
        ShuffleVector(frame.candidates);
        stack.push_back(std::move(frame));
    };
    enter(region);
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        const size_t chosen = ChooseCandidate(frame.region, frame.candidates, visited);
        if (chosen == NoCandidate)
        {
            stack.pop_back();
            continue;
        }
        RegionConnection* connection = frame.candidates[chosen].connection;
        // The last candidate fills the gap, which removes the chosen one without shifting the
        // rest. Each wall is thus tried at most once per frame, and the loop comes to an end.
        frame.candidates[chosen] = frame.candidates.back();
        frame.candidates.pop_back();
        bool attached = false;
        GenerationRegion* neighbour = connection->GetOtherRegion(frame.region, attached);
        if (!neighbour)
        {
            LogError(L"Connecting region is NULL");
            continue;
        }
        // The list was gathered on entering the region, so another branch may have reached this
        // neighbour since. Its wall then stays closed, which keeps the rooms a tree.
        if (!IsVisited(visited, neighbour))
        {
            // The type is set before entering because CollectCandidates reads it again from the
            // neighbour's side of the same wall.
            connection->m_type = settings.m_connectionProbabilities.Select();
            enter(neighbour); // frame is not used past this point: the stack may move
        }
    }
}
