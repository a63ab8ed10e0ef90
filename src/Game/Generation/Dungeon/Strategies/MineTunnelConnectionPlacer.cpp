#include "Game/Generation/Dungeon/Strategies/MineTunnelConnectionPlacer.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

namespace
{
// Whether neighbour touches a visited region other than from.
bool TouchesOtherVisited(const GenerationRegion* neighbour, const GenerationRegion* from,
                         const Vector<GenerationRegion*>& visited)
{
    for (const RegionConnectionSet& side : neighbour->m_sides)
    {
        for (const RegionConnection* connection : side.GetConnections())
        {
            const GenerationRegion* far =
                connection->m_regionA == neighbour ? connection->m_regionB : connection->m_regionA;
            if (far && far != from && ConnectionPlacer::IsVisited(visited, far))
                return true;
        }
    }
    return false;
}
} // namespace

void MineTunnelConnectionPlacer::Apply(const DungeonGenerationSettings& settings, GenerationRegion* region,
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
        // a. Drop the walls into rooms that already touch another reached room.
        size_t i = 0;
        while (i < frame.candidates.size())
        {
            bool attached = false;
            const GenerationRegion* neighbour = frame.candidates[i].connection->GetOtherRegion(frame.region, attached);
            if (neighbour && TouchesOtherVisited(neighbour, frame.region, visited))
            {
                frame.candidates.erase(frame.candidates.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        // b.
        if (frame.candidates.empty())
        {
            stack.pop_back();
            continue;
        }
        // c. Keep the direction.
        size_t chosen = 0;
        if (m_lastSide != NoSide)
        {
            for (size_t j = 0; j < frame.candidates.size(); ++j)
            {
                if (frame.candidates[j].side == m_lastSide)
                {
                    chosen = j;
                    break;
                }
            }
        }
        m_lastSide = frame.candidates[chosen].side;
        RegionConnection* connection = frame.candidates[chosen].connection;
        frame.candidates[chosen] = frame.candidates.back();
        frame.candidates.pop_back();
        // d.
        bool attached = false;
        GenerationRegion* neighbour = connection->GetOtherRegion(frame.region, attached);
        if (!neighbour)
        {
            LogError(L"Connecting region is NULL");
            continue;
        }
        if (!IsVisited(visited, neighbour))
        {
            connection->m_type = settings.m_connectionProbabilities.Select();
            enter(neighbour);
        }
    }
}
