#pragma once
// Removes nothing: small unassigned regions with an exterior wall become open.

#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

class OpenPerimeterRegionMaker : public PerimeterRegionRemover
{
public:
    OpenPerimeterRegionMaker() {}
    explicit OpenPerimeterRegionMaker(ScriptTableAccessor& table);
    DungeonStrategy* Clone() const override { return ENGINE_NEW OpenPerimeterRegionMaker(*this); }
    void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) override;
};
