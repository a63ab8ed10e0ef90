#pragma once
// The family of entrance selectors: they pick the region the player enters by and may
// name the exterior wall the entrance goes through. Built by class name from the
// dungeon settings; see DungeonStrategyClasses.

#include "Core/STL/STLTypes.h"
#include "Game/Generation/Descriptors/DungeonStrategy.h"

class DungeonGenerationSettings;
class GenerationRegion;
class RegionConnection;
class ScriptTableAccessor;

class EntranceSelector : public DungeonStrategy
{
public:
    ~EntranceSelector() override {}
    // The entrance region of the group (null for none), which becomes EntranceType;
    // entrance receives the entrance wall or null. The group may be reordered.
    virtual GenerationRegion* Apply(const DungeonGenerationSettings& settings, Vector<GenerationRegion*>& group,
                                    RegionConnection*& entrance) = 0;
};
