#pragma once
// Picks a random region with an exterior wall wide enough to pass (sides tested in a
// random order, left or right first, then top or bottom); that wall is the entrance.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/EntranceSelector.h"

class DungeonEntranceSelector : public EntranceSelector
{
public:
    DungeonEntranceSelector() {}
    explicit DungeonEntranceSelector(ScriptTableAccessor&) {}
    DungeonStrategy* Clone() const override { return ENGINE_NEW DungeonEntranceSelector(*this); }
    GenerationRegion* Apply(const DungeonGenerationSettings& settings, Vector<GenerationRegion*>& group,
                            RegionConnection*& entrance) override;
};
