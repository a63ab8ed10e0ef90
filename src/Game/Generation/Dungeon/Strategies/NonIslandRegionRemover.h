/*
 * Declares a remover whose one setting, the threshold, travels with it when it is cloned.
 */
#pragma once
// Removes every region whose share of island cells is below minIslandPercent.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

class NonIslandRegionRemover : public PerimeterRegionRemover
{
public:
    NonIslandRegionRemover() {}
    explicit NonIslandRegionRemover(ScriptTableAccessor& table);
    NonIslandRegionRemover(float minIslandPercent);
    DungeonStrategy* Clone() const override { return ENGINE_NEW NonIslandRegionRemover(*this); }
    void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) override;

    // A fraction despite its name: it is compared directly with GetIslandFraction, so half is 0.5,
    // not 50.
    float m_minIslandPercent = 0.5f;
};
