/*
 * Retypes a connection only if it is passable already, so a closed wall stays closed.
 */
#include "Game/Generation/Dungeon/Strategies/ConnectionAdjuster.h"

#include "Game/Generation/Dungeon/RegionConnection.h"

void ConnectionAdjuster::PassableBecomes(RegionConnection& connection, int32_t type)
{
    if (connection.IsPassable())
        connection.m_type = type;
}
