#pragma once
// What one dungeon run works on: the leaf regions that become rooms, every wall
// connection, and the regions taken out on the way. Removed regions stay allocated,
// flagged, until the layout goes (corner pieces may still name them); they count as no
// region for the rules that read region types. The layout owns all three lists.

#include "Game/Generation/Dungeon/GenerationRegion.h"

class DungeonLayout
{
public:
    DungeonLayout() {}
    ~DungeonLayout();

    // Takes the leaf out of the list (the last leaf takes its place), detaches it from its
    // sides (left, right, top, bottom) and keeps it flagged as removed.
    void RemoveLeafAt(size_t index);
    void RemoveLeaf(GenerationRegion* region);
    // Takes a connection out of the list and out of every leaf's side sets, then deletes
    // it.
    void DeleteConnection(RegionConnection* connection);

    GenerationRegionList leaves;
    RegionConnectionList connections;
    GenerationRegionList removed;

private:
    DungeonLayout(const DungeonLayout&) = delete;
    DungeonLayout& operator=(const DungeonLayout&) = delete;
};
