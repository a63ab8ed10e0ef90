#pragma once
// The family of connection adjusters: they rewrite the types of the connections by the
// types of the two regions each one separates. Built by class name from the dungeon
// settings; see DungeonStrategyClasses. A removed region counts as none.

#include "Core/STL/STLTypes.h"
#include "Game/Generation/Descriptors/DungeonStrategy.h"

#include <cstdint>

class RegionConnection;
class ScriptTableAccessor;
class BlockGridObject;

class ConnectionAdjuster : public DungeonStrategy
{
public:
    ~ConnectionAdjuster() override {}
    // area is the area being generated (the mine adjuster reads its gas).
    virtual void Apply(Vector<RegionConnection*>& connections, const BlockGridObject* area) = 0;

    // A passable connection (types 4, 6, 7, 9, 10) becomes type; any other keeps its own.
    static void PassableBecomes(RegionConnection& connection, int32_t type);
};
