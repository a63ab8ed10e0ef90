#pragma once
// Removes dead ends (regions with fewer than two passable interior walls), a pass at
// a time; never the entrance. Meant to run after the rooms are connected.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

class TunnelDungeonRegionRemover : public PerimeterRegionRemover
{
public:
    TunnelDungeonRegionRemover() {}
    explicit TunnelDungeonRegionRemover(ScriptTableAccessor& table);
    TunnelDungeonRegionRemover(float removalProbability, int32_t maxRemovalPasses);
    DungeonStrategy* Clone() const override { return ENGINE_NEW TunnelDungeonRegionRemover(*this); }
    void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) override;

    float m_removalProbability = 0.75f;
    int32_t m_maxRemovalPasses = 10;
};
