/*
 * Moves a leaf between owning lists instead of deleting it, so pointers to removed regions hold
 * until the destructor runs. A connection is deleted at once, after it has left every side set.
 */
#include "Game/Generation/Dungeon/DungeonLayout.h"

#include "Game/Generation/Dungeon/RegionConnection.h"

DungeonLayout::~DungeonLayout()
{
    for (GenerationRegion* region : leaves)
        delete region;
    for (GenerationRegion* region : removed)
        delete region;
    for (RegionConnection* connection : connections)
        delete connection;
}

void DungeonLayout::RemoveLeafAt(size_t index)
{
    if (index >= leaves.size())
        return;
    GenerationRegion* region = leaves[index];
    // The region must leave this list before it enters removed, or the destructor would delete it
    // twice.
    leaves[index] = leaves.back();
    leaves.pop_back();
    region->DetachAll(connections);
    region->m_removed = true;
    removed.push_back(region);
}

void DungeonLayout::RemoveLeaf(GenerationRegion* region)
{
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        if (leaves[i] == region)
        {
            RemoveLeafAt(i);
            return;
        }
    }
}

void DungeonLayout::DeleteConnection(RegionConnection* connection)
{
    // Remove is repeated until it fails, so a duplicate entry can't keep pointing at the deleted
    // connection.
    for (GenerationRegion* region : leaves)
        for (RegionConnectionSet& side : region->m_sides)
            while (side.Remove(connection))
            {
            }
    for (GenerationRegion* region : removed)
        for (RegionConnectionSet& side : region->m_sides)
            while (side.Remove(connection))
            {
            }
    RemoveSwapLast(connections, connection);
    delete connection;
}
