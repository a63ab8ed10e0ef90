#pragma once
// Picks an unassigned region with an exterior wall and at least minEntranceDimensions in
// size, falling back to smaller and inner regions; names no entrance wall.

#include "Core/Math/IntVector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/EntranceSelector.h"

class TempleOfCordeusEntranceSelector : public EntranceSelector
{
public:
    TempleOfCordeusEntranceSelector() {}
    explicit TempleOfCordeusEntranceSelector(ScriptTableAccessor& table);
    DungeonStrategy* Clone() const override { return ENGINE_NEW TempleOfCordeusEntranceSelector(*this); }
    GenerationRegion* Apply(const DungeonGenerationSettings& settings, Vector<GenerationRegion*>& group,
                            RegionConnection*& entrance) override;

    IntVector2 m_minEntranceDimensions = IntVector2(20, 20);
};
