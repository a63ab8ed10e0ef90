/*
 * Declares a remover that works from the layout's connections alone: its table constructor reads
 * nothing and it adds no fields, so its clones carry no settings.
 */
#pragma once
// Removes every region without a passable interior wall.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

class InaccessibleRegionRemover : public PerimeterRegionRemover
{
public:
    InaccessibleRegionRemover() {}
    explicit InaccessibleRegionRemover(ScriptTableAccessor& table);
    DungeonStrategy* Clone() const override { return ENGINE_NEW InaccessibleRegionRemover(*this); }
    void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) override;
};
