#pragma once
// The family of region removers: each thins the dungeon's leaf regions (or marks some of
// them) so that the dungeon is not a full rectangle of rooms. Built by class name from the
// dungeon settings; see DungeonStrategyClasses.

#include "Game/Generation/Descriptors/DungeonStrategy.h"

#include <cstdint>
#include <functional>

class DungeonGenerationSettings;
class DungeonLayout;
class GenerationRegion;
class ScriptTableAccessor;
class BlockGridObject;

class PerimeterRegionRemover : public DungeonStrategy
{
public:
    ~PerimeterRegionRemover() override {}
    // Changes the layout's leaf list (and region types) in place.
    virtual void Apply(const DungeonGenerationSettings& settings, DungeonLayout& layout, BlockGridObject* area) = 0;

protected:
    // Passes over the leaf list while the pass before removed a region and fewer than
    // maxPasses ran: a candidate not spared yet is removed when probability >= a unit
    // draw, else spared for good.
    static void RemoveInPasses(DungeonLayout& layout, int32_t maxPasses, float probability,
                               const std::function<bool(const GenerationRegion&)>& isCandidate);
    // A percent read from the table, held inside [0, 1] with a report.
    static float ReadPercent(ScriptTableAccessor& table, const char* key, float fallback);
};
