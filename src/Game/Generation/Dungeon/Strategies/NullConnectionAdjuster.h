#pragma once
// Makes every connection, corners included, cut nothing: only the rooms are made.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/ConnectionAdjuster.h"

class NullConnectionAdjuster : public ConnectionAdjuster
{
public:
    NullConnectionAdjuster() {}
    explicit NullConnectionAdjuster(ScriptTableAccessor&) {}
    DungeonStrategy* Clone() const override { return ENGINE_NEW NullConnectionAdjuster(*this); }
    void Apply(Vector<RegionConnection*>& connections, const BlockGridObject* area) override;
};
