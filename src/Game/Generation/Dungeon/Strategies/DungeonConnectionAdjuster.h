#pragma once
// Rewrites the walls of a ruin: doors into boss and treasure rooms, trap doors out of
// traps, columns between open regions, cleared walls around the outside.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/ConnectionAdjuster.h"

class DungeonConnectionAdjuster : public ConnectionAdjuster
{
public:
    DungeonConnectionAdjuster() {}
    explicit DungeonConnectionAdjuster(ScriptTableAccessor&) {}
    DungeonStrategy* Clone() const override { return ENGINE_NEW DungeonConnectionAdjuster(*this); }
    void Apply(Vector<RegionConnection*>& connections, const BlockGridObject* area) override;
};
