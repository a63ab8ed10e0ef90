/*
 * Gives every connection in the list the null type, whatever it was before; the area is ignored.
 */
#include "Game/Generation/Dungeon/Strategies/NullConnectionAdjuster.h"

#include "Game/Generation/Dungeon/RegionConnection.h"

void NullConnectionAdjuster::Apply(Vector<RegionConnection*>& connections, const BlockGridObject*)
{
    for (RegionConnection* connection : connections)
        connection->m_type = NullConnectionType;
}
