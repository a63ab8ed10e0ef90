#pragma once
// Rewrites the walls of a mine: walls to the outside stay shut around busy rooms and
// rooms not wholly in rock, doors next to important rooms.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/ConnectionAdjuster.h"

class MineConnectionAdjuster : public ConnectionAdjuster
{
public:
    MineConnectionAdjuster() {}
    explicit MineConnectionAdjuster(ScriptTableAccessor&) {}
    DungeonStrategy* Clone() const override { return ENGINE_NEW MineConnectionAdjuster(*this); }
    void Apply(Vector<RegionConnection*>& connections, const BlockGridObject* area) override;
};
