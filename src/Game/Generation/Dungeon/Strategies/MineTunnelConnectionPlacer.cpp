/*
 * Chooses the next wall for a walk through the rooms. Candidates whose far room already touches
 * another visited room are erased first, then the first one on the side used last is taken, or the
 * first of all if none matches. The side chosen is stored for the next call, so results depend on
 * the order of calls.
 */
#include "Game/Generation/Dungeon/Strategies/MineTunnelConnectionPlacer.h"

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
            // The far region is whichever end is not the neighbour; it may be null, and from
            // itself does not count because the walk stands there.
            const GenerationRegion* far =
                connection->m_regionA == neighbour ? connection->m_regionB : connection->m_regionA;
            if (far && far != from && ConnectionPlacer::IsVisited(visited, far))
                return true;
        }
    }
    return false;
}
} // namespace

size_t MineTunnelConnectionPlacer::ChooseCandidate(const GenerationRegion* region, Vector<Candidate>& candidates,
                                                   const Vector<GenerationRegion*>& visited)
{
    // Drop the walls into rooms that already touch another reached room.
    size_t i = 0;
    while (i < candidates.size())
    {
        bool attached = false;
        const GenerationRegion* neighbour = candidates[i].connection->GetOtherRegion(region, attached);
        if (neighbour && TouchesOtherVisited(neighbour, region, visited))
        {
            // Erasing shifts the rest down, so the index stays; the caller's own vector shrinks,
            // and the returned index refers to that shortened list.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    if (candidates.empty())
        return NoCandidate;
    // Keep the direction.
    size_t chosen = 0;
    // With last side 2 and candidates on sides 0, 2, 2, index 1 is chosen. An empty list returns
    // earlier and leaves the last side untouched.
    if (m_lastSide != NoSide)
    {
        for (size_t j = 0; j < candidates.size(); ++j)
        {
            if (candidates[j].side == m_lastSide)
            {
                chosen = j;
                break;
            }
        }
    }
    m_lastSide = candidates[chosen].side;
    return chosen;
}
