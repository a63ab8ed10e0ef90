/*
 * Picks the first candidate wall of a randomly drawn direction; any shuffling has to happen before
 * this call, as the list is scanned in order.
 */
#include "Game/Generation/Dungeon/Strategies/RandomConnectionPlacer.h"

#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

RandomConnectionPlacer::RandomConnectionPlacer(ScriptTableAccessor& table)
    : m_traverseAlongXProb(table.GetFloat("traverseAlongXProb", 1.0f, true))
{
}

size_t RandomConnectionPlacer::ChooseCandidate(const GenerationRegion*, Vector<Candidate>& candidates,
                                               const Vector<GenerationRegion*>&)
{
    if (candidates.empty())
        return NoCandidate;
    // With a probability of 0.75 a horizontal wall is wanted when the draw is at most 0.25. One
    // draw is spent even for a single candidate, none for an empty list.
    const bool wantHorizontal = DungeonUnitDraw() <= 1.0f - m_traverseAlongXProb;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (candidates[i].connection->m_horizontal == wantHorizontal)
            return i;
    }
    // No wall has the wanted direction, so the first one serves.
    return 0;
}
