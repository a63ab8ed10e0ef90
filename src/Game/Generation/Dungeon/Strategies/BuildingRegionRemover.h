#pragma once
// Removes the tops of stacks of rooms, a pass at a time (with upwardBuildings; the
// bottoms without it).

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

class BuildingRegionRemover : public PerimeterRegionRemover
{
public:
    BuildingRegionRemover() {}
    explicit BuildingRegionRemover(ScriptTableAccessor& table);
    BuildingRegionRemover(float removalProbability, int32_t maxRemovalPasses, bool upwardBuildings);
    DungeonStrategy* Clone() const override { return ENGINE_NEW BuildingRegionRemover(*this); }
    void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) override;

    float m_removalProbability = 0.75f;
    int32_t m_maxRemovalPasses = 10;
    bool m_upwardBuildings = true;
};
