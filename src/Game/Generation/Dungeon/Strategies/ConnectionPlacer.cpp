#include "Game/Generation/Dungeon/Strategies/ConnectionPlacer.h"

#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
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
