#pragma once
// Removes a random share of the perimeter regions (those with an exterior wall):
// between the two percents of their number, in a shuffled order.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

class UniformPerimeterRegionRemover : public PerimeterRegionRemover
{
public:
    UniformPerimeterRegionRemover() {}
    explicit UniformPerimeterRegionRemover(ScriptTableAccessor& table);
    UniformPerimeterRegionRemover(float minPercent, float maxPercent);
    DungeonStrategy* Clone() const override { return ENGINE_NEW UniformPerimeterRegionRemover(*this); }
    void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) override;

    float m_minPercent = 0.25f;
    float m_maxPercent = 0.75f;
};
