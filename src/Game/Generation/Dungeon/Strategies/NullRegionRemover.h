/*
 * Declares a remover that can be used wherever a PerimeterRegionRemover is called for and leaves
 * the layout alone; it adds no state to copy.
 */
#pragma once
// Removes nothing.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

class NullRegionRemover : public PerimeterRegionRemover
{
public:
    NullRegionRemover() {}
    explicit NullRegionRemover(ScriptTableAccessor& table);
    DungeonStrategy* Clone() const override { return ENGINE_NEW NullRegionRemover(*this); }
    void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) override;
};
